// Labels: Chinese text in the font names the game asks for, wrapped and aligned in boxes, tinted and
// fading, and a score counter drawn from a character map of digit pictures.

#include <memory>
#include <string>

#include <engine/action/Actions.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>

#include "DemoArt.h"
#include "DemoFolder.h"
#include "DemoMain.h"

using namespace engine;

namespace {

// At file scope because createScene takes no arguments. main fills it before runDemo and empties
// it afterwards.
std::unique_ptr<demo::DemoFolder> s_folder;

// Adds a wrapped label centred on y and a faint backdrop of the same size. The 0 in Size(560, 0)
// leaves the height open, so the backdrop's height is read back from the label after its text is
// set.
Label* boxed(Node* parent, const std::string& text, TextHAlignment align, float y, Color4B color) {
    Label* label = Label::createWithSystemFont(text, "Arial", 30, Size(560, 0), align, TextVAlignment::TOP);
    label->setTextColor(color);
    label->setPosition(Vec2(360, y));
    parent->addChild(label);
    // The box itself, faintly, to show the alignment.
    parent->addChild(LayerColor::create(Color4B(255, 255, 255, 30), 560, label->getContentSize().height), -1);
    // Reaches the layer just added as the last child. It is placed by its lower-left corner: 80 is
    // 360 - 560 / 2, and a label 100 high at y = 900 puts the bottom at 850.
    parent->getChildren().back()->setPosition(Vec2(80, y - label->getContentSize().height / 2));
    return label;
}

Scene* createScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 34, 52, 255)), -10);

    Label* title = Label::createWithSystemFont("布拉克马奇", "Verdana-Bold", 72);
    title->setTextColor(Color4B(255, 210, 80, 255));
    title->setPosition(Vec2(360, 1150));
    scene->addChild(title);
    // Both scales are absolute targets, so repeating the 1.6 s cycle does not let the size drift.
    title->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, 1.1f), ScaleTo::create(0.8f, 1.0f))));

    // The caption says that "arail" can show Chinese too. The misspelt font name is the case being
    // shown, so correcting it would remove the example.
    Label* misspelt = Label::createWithSystemFont("“arail” 也能显示中文", "arail", 34);
    misspelt->setPosition(Vec2(360, 1040));
    scene->addChild(misspelt);

    boxed(scene, "兽人挂着气球从天而降，画出气球上的符号就能把它们打下来。", TextHAlignment::LEFT, 900,
          Color4B(255, 255, 255, 255));
    boxed(scene, "居中：保护公主，不要让任何敌人落地！", TextHAlignment::CENTER, 760, Color4B(140, 230, 140, 255));
    boxed(scene, "右对齐：金币 商店 魔法屋", TextHAlignment::RIGHT, 650, Color4B(140, 190, 255, 255));

    Label* marker = Label::createWithSystemFont("Marker Felt: 闪电 冰冻 青蛙", "Marker Felt", 40);
    marker->setPosition(Vec2(360, 520));
    marker->runAction(RepeatForever::create(Sequence::create(TintTo::create(1.0f, 255, 120, 120), TintTo::create(1.0f, 120, 200, 255))));
    scene->addChild(marker);

    Label* fading = Label::createWithSystemFont("渐隐渐现", "Verdana-Bold", 48);
    fading->setPosition(Vec2(360, 420));
    // Stops at 40 of 255, so the text stays faintly visible at its lowest point.
    fading->runAction(RepeatForever::create(Sequence::create(FadeTo::create(1.0f, 40), FadeTo::create(1.0f, 255))));
    scene->addChild(fading);

    // The score counter: a character map written as a file, the way the game packages its digits.
    if (s_folder && s_folder->writePng("demo_digits.png", *demo::makeDigitStrip(32, 48, Color4B(255, 230, 120, 255)))) {
        // Cell size and first character must match the strip written above: counting from '0', the
        // digit '7' is cell 7, which starts at x = 7 * 32 = 224. The bare file name resolves
        // through the search path that DemoFolder added.
        Label* score = Label::createWithCharMap("demo_digits.png", 32, 48, '0');
        if (score) {
            score->setString("0");
            score->setPosition(Vec2(360, 260));
            scene->addChild(score);
            // The count is shared with the call-back because that runs long after createScene has
            // returned.
            auto counted = std::make_shared<int>(0);
            // Adds 37 about twenty times a second: 37, 74, 111 and so on, so the label also has to
            // cope with a growing number of digits.
            score->schedule([score, counted](float) { score->setString(std::to_string(*counted += 37)); }, 0.05f, "count");
        }
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    s_folder = std::make_unique<demo::DemoFolder>();
    int status = demo::runDemo(argc, argv, {"labels", createScene});
    // The files are deleted only after runDemo has returned, when the scene has finished running.
    s_folder.reset();
    return status;
}
