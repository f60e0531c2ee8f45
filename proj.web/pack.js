// The asset pack in the page: fetching files with their progress, and reading assets.pack (see
// pack_assets.py). Shared by the game's page (loader.js) and the figures' pages (bench/web).
window.BrakkmarchPack = (function () {
  'use strict';

  /// Fetches every URL at once; `onProgress(share)` follows their bytes together. Their bytes, in order.
  async function fetchAll(urls, onProgress) {
    const responses = await Promise.all(urls.map((url) => fetch(url)));
    for (let i = 0; i < urls.length; ++i) {
      if (!responses[i].ok) throw new Error(urls[i] + ': ' + responses[i].status + ' ' + responses[i].statusText);
    }
    const total = responses.reduce((sum, r) => sum + (Number(r.headers.get('Content-Length')) || 0), 0);
    let loaded = 0;
    return Promise.all(responses.map(async (response) => {
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        size += value.length;
        loaded += value.length;
        if (total > 0) onProgress(loaded / total);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
      return bytes;
    }));
  }

  /// assets.pack: "BMPACK1\n", the index's length (4 bytes, little-endian), the index (JSON), the
  /// files' bytes. Its files as the game's file system takes them, under /assets/.
  function unpack(pack) {
    const magic = new TextDecoder().decode(pack.subarray(0, 8));
    if (magic !== 'BMPACK1\n') throw new Error('assets.pack is not an asset pack');
    const indexLength = new DataView(pack.buffer, pack.byteOffset + 8, 4).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(pack.subarray(12, 12 + indexLength)));
    const base = 12 + indexLength;
    return index.map((entry) => {
      if (base + entry.offset + entry.size > pack.length) throw new Error('assets.pack is cut short');
      return {path: '/assets/' + entry.path, data: pack.subarray(base + entry.offset, base + entry.offset + entry.size)};
    });
  }

  return {fetchAll, unpack};
})();
