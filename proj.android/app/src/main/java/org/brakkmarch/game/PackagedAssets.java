package org.brakkmarch.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * Unpacks the game's packaged assets (the APK's "game" folder) into the app's files directory, where
 * the engine reads them as plain files. Done again only after the app was installed or updated.
 */
final class PackagedAssets {
    private static final String TAG = "ASSETS";
    private static final String FOLDER = "game";
    private static final String STAMP = ".installed";

    private PackagedAssets() {}

    static void unpack(Context context) {
        File target = new File(context.getFilesDir(), FOLDER);
        File stamp = new File(target, STAMP);
        String installed = installTime(context);
        if (installed.equals(readStamp(stamp))) return;
        try {
            deleteTree(target);
            copyTree(context.getAssets(), FOLDER, target);
            Files.write(stamp.toPath(), installed.getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            // The game logs each file it then cannot find; the next start tries again (no stamp).
            Log.e(TAG, "cannot unpack the game's assets", e);
        }
    }

    private static String installTime(Context context) {
        try {
            return String.valueOf(
                    context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static String readStamp(File stamp) {
        try {
            return new String(Files.readAllBytes(stamp.toPath()), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    /** Asset folders list their entries; files list none. */
    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] entries = assets.list(path);
        if (entries == null || entries.length == 0) {
            copyFile(assets, path, target);
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
        for (String entry : entries) copyTree(assets, path + "/" + entry, new File(target, entry));
    }

    private static void copyFile(AssetManager assets, String path, File target) throws IOException {
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        if (file.exists() && !file.delete()) Log.e(TAG, "cannot delete " + file);
    }
}
