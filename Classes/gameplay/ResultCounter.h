#pragma once
// The results panel counting up, apart from its labels. Seven rows: 0-4 the kills per kind (one a
// tick), 5 the score (100 a tick) and 6 the coins (10 a tick) together; after the last row the run is
// banked. The play layer ticks it every 0.02 s, shows `shown()` in its labels and banks when told to.

#include <array>

class ResultCounter {
public:
    static constexpr int ROWS = 7;
    static constexpr int SCORE_ROW = 5;
    static constexpr int COIN_ROW = 6;

    /// What one tick did.
    enum class Tick {
        Counted,   ///< a kill row went up by one (the counting sound plays)
        Advanced,  ///< a row was done; the next tick works on the next row
        Stepped,   ///< the score and coin row moved on and is not done yet
        Bank,      ///< every row is done: bank the run now
    };

    /// Starts over from zero for a run with these kill rows and totals.
    void start(const std::array<int, 5>& kills, int runScore, int runCoins);
    Tick tick();

    int row() const { return m_row; }
    const std::array<int, ROWS>& shown() const { return m_shown; }
    /// Shows the banked amounts in the score and coin rows.
    void showBanked(int score, int coins);

private:
    std::array<int, 5> m_kills{};
    int m_runScore = 0;
    int m_runCoins = 0;
    int m_row = 0;
    std::array<int, ROWS> m_shown{};
};
