#pragma once

/// Which screen the game shows. 2 and 5 have no screen.
enum GameStatus : int {  // fixed type: any int may be switched to, and is recorded
    STATUS_NONE = 0,
    STATUS_LOADING = 1,
    STATUS_PLAYING = 3,
    STATUS_COVER = 4,
    STATUS_CG = 6,
    STATUS_LOGO = 7,
    STATUS_GUIDE = 8,
};

/// The four buff slots; each is a percentage raised by one per purchase in the shop.
enum BuffIndex : int {
    BUFF_SPELL_TIME = 0,
    BUFF_GOLD = 1,
    BUFF_SLOW_FALL = 2,
    BUFF_SCORE = 3,
};
