#pragma once
// GameController: the one long-lived object of the game. It owns the status machine (which screen is
// shown), the stage and item tables, the player's saved state and the sound settings, and it is the only
// caller of the Java host. It is a node that is never added to a scene; run() marks it running so that
// its key listener works on every screen.
//
// The controller is created by the first getInstance() and lives until the process ends. The scenes and
// layers it builds belong to the director and their parents; the controller also holds one reference to
// the current scene and the current layer, so that the tips dialog and the loading overlay never land on
// a scene that is already gone. Every switch that shows a new scene names it (or nothing) here.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <engine/base/Ref.h>
#include <engine/event/KeyCode.h>
#include <engine/scene/Node.h>
#include <engine/scene/Scene.h>

#include "app/GameStatus.h"
#include "app/ItemData.h"
#include "app/RunStatistics.h"
#include "app/StageData.h"
#include "gesture/GestureSymbolType.h"

class FileReader;

namespace engine {
class Event;
class Label;
}  // namespace engine

class GameController : public engine::Node {
public:
    static GameController* getInstance();
    /// The single instance, null until the first getInstance().
    static GameController* controller;

    /// Search paths, tables, saved state, then the built-in gesture. Always true.
    bool init() override;
    /// Opens the view, starts the title screen and the back-key listener.
    void run();
    void switchGameStatus(GameStatus newStatus);
    /// The end of the logo splash.
    void switchCover();
    void moreGames();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    /// The controller's own frame step; it has nothing to do.
    void update(float dt) override;

    // --- resources ---------------------------------------------------------------------------------
    void setResourcePath();

    // --- tables --------------------------------------------------------------------------------------
    /// Reads "stage1", "stage2" and "stage3" through the search paths. On malformed data the tables
    /// stay empty, dataLoaded() is false and getDataError() names the file, record and field: the game
    /// must not start.
    void readData();
    /// The same from readers already filled (the data check, the fuzzer). Returns dataLoaded().
    bool readDataFrom(FileReader& stage1, FileReader& stage2, FileReader& stage3);
    /// The same from "stage1.ybd", "stage2.ybd" and "stage3.ybd" in `folder`, by full path: the search
    /// paths play no part. Returns dataLoaded().
    bool readDataFromFolder(const std::string& folder);
    /// When not empty, readData() takes the tables from this folder instead of the packaged ones (the
    /// desktop host's `--data DIR`, checked before launch). Set it before the first getInstance().
    static std::string dataDirectory;
    bool dataLoaded() const { return tablesLoaded; }
    /// Empty unless the last readData() failed.
    const std::string& getDataError() const { return dataError; }

    // --- saved state ---------------------------------------------------------------------------------
    void readSaveFile();
    void saveMoney();
    void updateMoney(long delta);
    void saveHighestScore();
    /// True when score beats the best score (which is then stored).
    bool updateHighest(long score);
    void saveProp();
    void updateProp(int fire, int shield, int blackHole);
    void saveBuff(BuffIndex index);
    void setBuff(int index, int value);
    void saveGesture(GestureRecognizer::GestureSymbolType symbol);
    bool isFirstLoginDay();
    /// False when readSaveFile found no store on disk (the save folder cannot be written): the game
    /// plays, but nothing of this launch is kept.
    bool isProgressKept() const { return progressKept; }

    // --- settings and dialogs ------------------------------------------------------------------------
    void updateMusicVolume(int volume);
    void updateSoundVolume(int volume);
    /// Opens (or creates) the settings database and reads the stored volumes back.
    void loadSettings();
    using ButtonCallback = std::function<void(engine::Ref* sender)>;
    void showTips(const std::string& text, engine::Label* label, ButtonCallback onConfirm, ButtonCallback onClose);
    void confirmBtn(engine::Ref* sender);
    /// The desktop host's question before the game ends (a phone's host asks with its own dialog): a
    /// sibling of the tips dialog named "leaveLayer", in the current scene, so the frame loop, the sound
    /// and input go on while it is shown. Its confirm calls `leave`; its close, or the back key, takes it
    /// away. While one is open another ask does nothing. The current layer, when it is a
    /// LeaveQuestionListener, is told when the question opens and when it goes. Without a scene to ask
    /// on, `leave` is called at once.
    void askToLeave(std::function<void()> leave);
    /// Takes the leave question away, as its close button does; nothing when none is open.
    void closeLeaveQuestion();

    // --- the data model ------------------------------------------------------------------------------
    virtual GameStatus getGameStatus() const { return gameStatus; }
    virtual void setGameStatus(GameStatus v) { gameStatus = v; }
    virtual GameStatus getPreGameStatus() const { return preGameStatus; }
    virtual void setPreGameStatus(GameStatus v) { preGameStatus = v; }
    virtual GameStatus getGameStatusAfterLoading() const { return gameStatusAfterLoading; }
    virtual void setGameStatusAfterLoading(GameStatus v) { gameStatusAfterLoading = v; }
    virtual GameStatus getGameStatusBeforeLoading() const { return gameStatusBeforeLoading; }
    virtual void setGameStatusBeforeLoading(GameStatus v) { gameStatusBeforeLoading = v; }
    /// The scene now shown (or about to be shown at the end of this frame); retained until replaced.
    virtual engine::Scene* getCurrentScene() const { return currentScene.get(); }
    virtual void setCurrentScene(engine::Scene* v) { currentScene.reset(v); }
    /// The screen's own layer in the current scene (the play layer sets itself); retained until replaced.
    virtual engine::Layer* getCurrentShowLayer() const { return currentShowLayer.get(); }
    virtual void setCurrentShowLayer(engine::Layer* v) { currentShowLayer.reset(v); }
    virtual int getStageIndex() const { return stageIndex; }
    virtual void setStageIndex(int v) { stageIndex = v; }
    virtual long getHighestScore() const { return highestScore; }
    virtual void setHighestScore(long v) { highestScore = static_cast<int32_t>(v); }
    virtual long getMoney() const { return money; }
    virtual void setMoney(long v) { money = static_cast<int32_t>(v); }
    virtual int getFire() const { return fire; }
    virtual void setFire(int v) { fire = v; }
    virtual int getShield() const { return shield; }
    virtual void setShield(int v) { shield = v; }
    virtual int getBlackHole() const { return blackHole; }
    virtual void setBlackHole(int v) { blackHole = v; }
    virtual int getMusicVolume() const { return musicVolume; }
    virtual void setMusicVolume(int v) { musicVolume = v; }
    virtual int getSoundVolume() const { return soundVolume; }
    virtual void setSoundVolume(int v) { soundVolume = v; }
    virtual int getMusicID() const { return musicID; }
    virtual void setMusicID(int v) { musicID = v; }

    // Tables and state read directly by the play layer and the shop.
    engine::RefVector<StageData> stageList;  ///< file order; stage n uses entry n - 1
    int enemyScore[6] = {};
    int enemyGold[6] = {};
    engine::RefVector<ItemData> itemList;
    int buff[4] = {};
    std::vector<GestureRecognizer::GestureSymbolType> gestureLibrary;
    bool firstPlay = false;
    int buffBasePrice[4] = {};
    engine::Label* tipsLabel = nullptr;  ///< the label handed to the last showTips; not retained
    /// What this launch has played, counted where it happens; `--summary` writes it at the end.
    RunStatistics runStatistics;

    std::string getDescription() const override { return "GameController"; }

    /// Forgets the instance (tests). The next getInstance() builds and initialises a new controller.
    static void destroyInstance();

protected:
    GameController() = default;

private:
    /// Names the new screen's scene and layer and asks the director to show the scene.
    void presentScene(engine::Scene* scene, engine::Layer* layer);
    void showLogo();
    /// Tells the player, once per launch and with the tips dialog, that progress will not be kept.
    void warnIfProgressIsLost();
    /// The tips dialog's frame, text and two buttons under a modal cover named `name`; null without a
    /// scene.
    engine::Node* openDialog(const char* name, const std::string& text, ButtonCallback onConfirm, ButtonCallback onClose);

    GameStatus gameStatus = STATUS_NONE;
    GameStatus preGameStatus = STATUS_NONE;
    GameStatus gameStatusAfterLoading = STATUS_NONE;
    GameStatus gameStatusBeforeLoading = STATUS_NONE;
    engine::RefPtr<engine::Scene> currentScene;
    engine::RefPtr<engine::Layer> currentShowLayer;
    int stageIndex = 0;
    int32_t highestScore = 0;
    int32_t money = 0;
    int fire = 0;
    int shield = 0;
    int blackHole = 0;
    int musicVolume = 50;
    int soundVolume = 50;
    int musicID = -1;
    bool tablesLoaded = false;
    std::string dataError;
    bool progressKept = true;
    bool toldProgressIsLost = false;
};
