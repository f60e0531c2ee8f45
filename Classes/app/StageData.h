#pragma once
// StageData: the tuning of one stage, one record of the "stage1" table. The controller's stage list owns
// the records; the play layer and the falling objects only point at them. The string fields keep the
// texts of the file unchanged; their syntax is the play layer's (comma-separated decimal numbers, and
// "count,odds;count,odds" pairs that the loader has already split into the two lists at the end).

#include <string>
#include <utility>
#include <vector>

#include <engine/base/Ref.h>

class StageData : public engine::Ref {
public:
    /// A zero-filled record, autoreleased.
    static StageData* create();
    bool init() { return true; }

    virtual int getStageID() const { return stageID; }
    virtual void setStageID(int v) { stageID = v; }
    virtual int getOrcNumber() const { return orcNumber; }
    virtual void setOrcNumber(int v) { orcNumber = v; }
    virtual std::string getRefreshInterval() const { return refreshInterval; }
    virtual void setRefreshInterval(std::string v) { refreshInterval = std::move(v); }
    virtual std::string getRefreshOdds() const { return refreshOdds; }
    virtual void setRefreshOdds(std::string v) { refreshOdds = std::move(v); }
    virtual int getWarlockInterval() const { return warlockInterval; }
    virtual void setWarlockInterval(int v) { warlockInterval = v; }
    virtual int getFatOrcInterval() const { return fatOrcInterval; }
    virtual void setFatOrcInterval(int v) { fatOrcInterval = v; }
    virtual std::string getMagicBallInterval() const { return magicBallInterval; }
    virtual void setMagicBallInterval(std::string v) { magicBallInterval = std::move(v); }
    virtual std::string getHelicopterInterval() const { return helicopterInterval; }
    virtual void setHelicopterInterval(std::string v) { helicopterInterval = std::move(v); }
    virtual std::string getMagicBottleInterval() const { return magicBottleInterval; }
    virtual void setMagicBottleInterval(std::string v) { magicBottleInterval = std::move(v); }
    virtual float getDropSpeedScale() const { return dropSpeedScale; }
    virtual void setDropSpeedScale(float v) { dropSpeedScale = v; }
    virtual int getAirshipAttackableDuration() const { return airshipAttackableDuration; }
    virtual void setAirshipAttackableDuration(int v) { airshipAttackableDuration = v; }
    virtual int getBombBatchNumber() const { return bombBatchNumber; }
    virtual void setBombBatchNumber(int v) { bombBatchNumber = v; }
    virtual int getBombNumberPerBatch() const { return bombNumberPerBatch; }
    virtual void setBombNumberPerBatch(int v) { bombNumberPerBatch = v; }
    virtual int getBombBatchInterval() const { return bombBatchInterval; }
    virtual void setBombBatchInterval(int v) { bombBatchInterval = v; }
    virtual float getBombInterval() const { return bombInterval; }
    virtual void setBombInterval(float v) { bombInterval = v; }
    virtual std::string getThinOrcGestureSet() const { return thinOrcGestureSet; }
    virtual void setThinOrcGestureSet(std::string v) { thinOrcGestureSet = std::move(v); }
    virtual std::string getWarlockGestureSet() const { return warlockGestureSet; }
    virtual void setWarlockGestureSet(std::string v) { warlockGestureSet = std::move(v); }
    virtual std::string getFatOrcGestureSet() const { return fatOrcGestureSet; }
    virtual void setFatOrcGestureSet(std::string v) { fatOrcGestureSet = std::move(v); }
    virtual std::string getGoldGestureSet() const { return goldGestureSet; }
    virtual void setGoldGestureSet(std::string v) { goldGestureSet = std::move(v); }
    virtual int getGoldSymbolChangeAmount() const { return goldSymbolChangeAmount; }
    virtual void setGoldSymbolChangeAmount(int v) { goldSymbolChangeAmount = v; }
    virtual std::string getAirshipGestureSet() const { return airshipGestureSet; }
    virtual void setAirshipGestureSet(std::string v) { airshipGestureSet = std::move(v); }
    virtual float getSymbolChangeInterval() const { return symbolChangeInterval; }
    virtual void setSymbolChangeInterval(float v) { symbolChangeInterval = v; }

    /// Balloon counts a fat orc may carry, and the odds (percent) that go with them, pair by pair. Read
    /// directly by the spawn code.
    std::vector<int> balloonCounts;
    std::vector<int> balloonCountOdds;

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    StageData() = default;
    ~StageData() override = default;

private:
    int stageID = 0;
    int orcNumber = 0;
    std::string refreshInterval;
    std::string refreshOdds;
    int warlockInterval = 0;
    int fatOrcInterval = 0;
    std::string magicBallInterval;
    std::string helicopterInterval;
    std::string magicBottleInterval;
    float dropSpeedScale = 0.0f;
    int airshipAttackableDuration = 0;
    int bombBatchNumber = 0;
    int bombNumberPerBatch = 0;
    int bombBatchInterval = 0;
    float bombInterval = 0.0f;
    std::string thinOrcGestureSet;
    std::string warlockGestureSet;
    std::string fatOrcGestureSet;
    std::string goldGestureSet;
    int goldSymbolChangeAmount = 0;
    std::string airshipGestureSet;
    float symbolChangeInterval = 0.0f;
};
