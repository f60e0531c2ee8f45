#include "gameplay/ResultCounter.h"

#include <cstddef>

#include "gameplay/PlayRules.h"

namespace {
constexpr int SCORE_STEP = 100;
constexpr int COIN_STEP = 10;
}  // namespace

void ResultCounter::start(const std::array<int, 5>& kills, int runScore, int runCoins) {
    m_kills = kills;
    m_runScore = runScore;
    m_runCoins = runCoins;
    m_row = 0;
    m_shown.fill(0);
}

ResultCounter::Tick ResultCounter::tick() {
    if (m_row < SCORE_ROW) {
        int& shown = m_shown[std::size_t(m_row)];
        if (shown >= m_kills[std::size_t(m_row)]) {
            ++m_row;
            return Tick::Advanced;
        }
        ++shown;
        return Tick::Counted;
    }
    if (m_row == SCORE_ROW) {
        // Both rows count at once; a raised value may pass its total by less than a step for one tick.
        int& score = m_shown[SCORE_ROW];
        int& coins = m_shown[COIN_ROW];
        if (score >= m_runScore) {
            score = m_runScore;
        } else {
            score = playrules::addToTotal(score, SCORE_STEP);  // a total near the largest int stops there
        }
        if (coins >= m_runCoins) {
            coins = m_runCoins;
        } else {
            coins = playrules::addToTotal(coins, COIN_STEP);
        }
        if (score >= m_runScore && coins >= m_runCoins) {
            ++m_row;
            return Tick::Advanced;
        }
        return Tick::Stepped;
    }
    return Tick::Bank;
}

void ResultCounter::showBanked(int score, int coins) {
    m_shown[SCORE_ROW] = score;
    m_shown[COIN_ROW] = coins;
}
