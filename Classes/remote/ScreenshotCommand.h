#pragma once
// The `screenshot FILE.png` command: a picture of what the game shows after the frames run so far, drawn
// with the software renderer exactly as `--screenshot` draws a headless run's last frame. Drawing is the
// host's: the remote-control library knows no renderer, so the host hands the session a picture taker
// (RemoteSession::setPictureTaker). A run without one answers an error.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

/// Draws the running scene into the PNG file `pngPath`. False, with the reason in `error`, when it
/// could not.
using PictureTaker = std::function<bool(const std::string& pngPath, std::string& error)>;

/// A picture file is named by the client: a path that ends in ".png" (any case), at most 4096 bytes,
/// without control characters. False, with what is wrong in `error`.
bool isScreenshotFileName(std::string_view path, std::string& error);

/// The answer to `screenshot PATH`: {"ok":true,"file":PATH}, or {"error": ...} when no picture could
/// be taken. Nothing of the game changes either way.
nlohmann::json takeScreenshot(const PictureTaker& taker, const std::string& path);
