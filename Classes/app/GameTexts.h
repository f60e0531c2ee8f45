#pragma once
// The catalogue keys of the texts the game shows that no layout holds: the dialogs' questions, notices
// and confirm button, the title's ribbon, the shop's learned label. Shown through text::tr
// (text/GameTexts.h); the texts themselves are in res/lang/en.po and res/lang/zh.po.

namespace texts {

inline constexpr const char* NOT_ENOUGH_COINS = "tips.not_enough_coins";
inline constexpr const char* REVIVE_QUESTION = "tips.revive";
/// The settings panel's return button during a run: leaving loses the run's kills, score and coins.
inline constexpr const char* ABANDON_RUN_QUESTION = "tips.abandon_run";
/// The back key on the desktop (the phone's host asks with its own dialog).
inline constexpr const char* LEAVE_GAME_QUESTION = "tips.leave_game";
/// The saved game cannot be written.
inline constexpr const char* PROGRESS_LOST = "tips.progress_lost";
/// The dialogs' confirm button, titled only where its picture is missing.
inline constexpr const char* CONFIRM = "tips.confirm";
/// The ribbon under the title's logo.
inline constexpr const char* TITLE_RIBBON = "cover.ribbon";
/// A magic row whose gesture the player has learned.
inline constexpr const char* MAGIC_LEARNED = "shop.learned";

}  // namespace texts
