#pragma once
// The texts the game shows that no layout holds: the dialogs' questions and notices, the title's
// ribbon, the shop's learned label. One place, so that every text of the game is found here.

namespace texts {

inline constexpr const char* NOT_ENOUGH_COINS = "金币不足!";
inline constexpr const char* REVIVE_QUESTION = "是否花费10000金币复活?";
/// The settings panel's return button during a run: leaving loses the run's kills, score and coins.
inline constexpr const char* ABANDON_RUN_QUESTION = "放弃本局并返回标题画面吗?本局的金币和分数不会保留。";
/// The back key on the desktop (the phone's host asks with its own dialog).
inline constexpr const char* LEAVE_GAME_QUESTION = "确定要退出游戏吗?";
/// The ribbon under the title's logo.
inline constexpr const char* TITLE_RIBBON = "气球兽人大进军";
/// A magic row whose gesture the player has learned.
inline constexpr const char* MAGIC_LEARNED = "已学会";

}  // namespace texts
