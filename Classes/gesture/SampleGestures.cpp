/*
 * Supplies the raw strokes that stand for the symbols, and a catalogue pairing a name and a symbol
 * with the member function that draws the stroke. Some strokes come from point tables, some are
 * computed from lines and arcs, and others are derived from a sibling by reversing, mirroring,
 * trimming or shifting the start. Each call builds a fresh Path and returns it by value, so a
 * change to a base stroke carries into those derived from it. Point order matters, because
 * templates match by drawing direction as well as shape; size and point count do not, as the
 * recognizer normalises both.
 */
#include "gesture/SampleGestures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace GestureRecognizer {

namespace {

using engine::Vec2;

// Point lists recorded by hand: x, y in drawing order.
// "音符(从里向外)", 33 points.
constexpr float kNoteFromInside[][2] = {
    {300.0f, 640.0f}, {303.7f, 672.5f}, {335.0f, 700.62f}, {360.0f, 715.0f}, {400.0f, 645.72f},
    {433.61f, 603.22f}, {450.0f, 640.0f}, {442.27f, 592.5f}, {410.0f, 553.4f}, {360.0f, 535.0f},
    {305.0f, 544.74f}, {260.41f, 582.5f}, {240.0f, 640.0f}, {251.75f, 702.5f}, {295.0f, 755.18f},
    {360.0f, 775.0f}, {380.0f, 780.36f}, {394.64f, 795.0f}, {400.0f, 815.0f}, {394.64f, 835.0f},
    {380.0f, 849.64f}, {360.0f, 855.0f}, {360.0f, 530.0f}, {360.0f, 520.0f}, {360.0f, 480.0f},
    {360.0f, 440.0f}, {360.0f, 400.0f}, {360.0f, 370.0f}, {360.0f, 360.0f}, {360.0f, 320.0f},
    {335.0f, 326.7f}, {316.7f, 345.0f}, {310.0f, 370.0f},
};

// "螺旋(从外向里)", 25 points.
constexpr float kSpiralCoil[][2] = {
    {360.0f, 868.0f}, {250.0f, 831.3916f}, {174.67055f, 747.0f}, {153.0f, 640.0f},
    {186.7949f, 540.0f}, {264.0f, 472.8571f}, {360.0f, 454.0f}, {449.0f, 484.98145f},
    {508.95636f, 554.0f}, {525.0f, 640.0f}, {496.83203f, 719.0f}, {435.0f, 770.76984f},
    {360.0f, 784.0f}, {292.0f, 758.6455f}, {247.41669f, 705.0f}, {237.0f, 640.0f},
    {259.54105f, 582.0f}, {306.0f, 545.6032f}, {360.0f, 538.0f}, {407.5f, 557.7276f},
    {436.21024f, 596.0f}, {441.0f, 640.0f}, {424.08588f, 677.0f}, {393.5f, 698.0237f},
    {360.0f, 700.0f},
};

// "螺旋(从里向外)", 154 points.
constexpr float kSpiralFromInside[][2] = {
    {636.0f, 414.0f}, {636.0f, 414.0f}, {636.0f, 414.0f}, {636.0f, 414.0f}, {636.0f, 414.0f},
    {636.0f, 414.0f}, {636.0f, 414.0f}, {634.0f, 414.0f}, {632.0f, 412.0f}, {630.0f, 408.0f},
    {625.0f, 403.0f}, {619.0f, 398.0f}, {612.0f, 393.0f}, {606.0f, 391.0f}, {598.0f, 391.0f},
    {590.0f, 391.0f}, {578.0f, 391.0f}, {561.0f, 398.0f}, {549.0f, 406.0f}, {537.0f, 414.0f},
    {532.0f, 419.0f}, {525.0f, 426.0f}, {521.0f, 438.0f}, {519.0f, 442.0f}, {519.0f, 445.0f},
    {519.0f, 456.0f}, {519.0f, 464.0f}, {520.0f, 473.0f}, {523.0f, 479.0f}, {530.0f, 488.0f},
    {537.0f, 494.0f}, {545.0f, 499.0f}, {556.0f, 502.0f}, {570.0f, 504.0f}, {593.0f, 504.0f},
    {625.0f, 504.0f}, {646.0f, 501.0f}, {666.0f, 501.0f}, {676.0f, 501.0f}, {687.0f, 498.0f},
    {695.0f, 490.0f}, {697.0f, 484.0f}, {699.0f, 474.0f}, {699.0f, 463.0f}, {699.0f, 450.0f},
    {695.0f, 436.0f}, {691.0f, 426.0f}, {676.0f, 401.0f}, {662.0f, 381.0f}, {650.0f, 368.0f},
    {634.0f, 352.0f}, {623.0f, 349.0f}, {609.0f, 340.0f}, {600.0f, 337.0f}, {584.0f, 334.0f},
    {568.0f, 334.0f}, {551.0f, 334.0f}, {530.0f, 334.0f}, {511.0f, 338.0f}, {498.0f, 344.0f},
    {491.0f, 348.0f}, {480.0f, 362.0f}, {464.0f, 382.0f}, {449.0f, 398.0f}, {434.0f, 413.0f},
    {426.0f, 425.0f}, {424.0f, 435.0f}, {424.0f, 444.0f}, {424.0f, 465.0f}, {424.0f, 481.0f},
    {424.0f, 494.0f}, {431.0f, 511.0f}, {439.0f, 524.0f}, {447.0f, 537.0f}, {462.0f, 550.0f},
    {481.0f, 567.0f}, {507.0f, 579.0f}, {544.0f, 592.0f}, {583.0f, 593.0f}, {633.0f, 595.0f},
    {660.0f, 595.0f}, {702.0f, 595.0f}, {737.0f, 595.0f}, {765.0f, 583.0f}, {811.0f, 561.0f},
    {858.0f, 536.0f}, {886.0f, 525.0f}, {915.0f, 504.0f}, {933.0f, 478.0f}, {937.0f, 454.0f},
    {935.0f, 424.0f}, {927.0f, 387.0f}, {915.0f, 357.0f}, {902.0f, 335.0f}, {879.0f, 304.0f},
    {861.0f, 285.0f}, {817.0f, 243.0f}, {762.0f, 199.0f}, {704.0f, 155.0f}, {659.0f, 136.0f},
    {629.0f, 132.0f}, {600.0f, 132.0f}, {580.0f, 132.0f}, {538.0f, 132.0f}, {483.0f, 132.0f},
    {442.0f, 132.0f}, {418.0f, 137.0f}, {390.0f, 145.0f}, {367.0f, 155.0f}, {337.0f, 175.0f},
    {322.0f, 190.0f}, {307.0f, 210.0f}, {296.0f, 231.0f}, {284.0f, 254.0f}, {271.0f, 278.0f},
    {261.0f, 300.0f}, {251.0f, 319.0f}, {246.0f, 333.0f}, {240.0f, 353.0f}, {236.0f, 389.0f},
    {236.0f, 418.0f}, {236.0f, 446.0f}, {236.0f, 474.0f}, {236.0f, 495.0f}, {236.0f, 524.0f},
    {236.0f, 544.0f}, {238.0f, 558.0f}, {241.0f, 566.0f}, {245.0f, 577.0f}, {250.0f, 588.0f},
    {270.0f, 611.0f}, {291.0f, 629.0f}, {308.0f, 644.0f}, {328.0f, 653.0f}, {349.0f, 668.0f},
    {374.0f, 679.0f}, {394.0f, 689.0f}, {419.0f, 697.0f}, {444.0f, 697.0f}, {468.0f, 699.0f},
    {502.0f, 699.0f}, {517.0f, 699.0f}, {524.0f, 699.0f}, {530.0f, 699.0f}, {533.0f, 699.0f},
    {535.0f, 699.0f}, {535.0f, 699.0f}, {535.0f, 699.0f}, {535.0f, 699.0f}, {535.0f, 699.0f},
    {536.0f, 699.0f}, {536.0f, 699.0f}, {536.0f, 699.0f}, {536.0f, 699.0f},
};

// "W3", 94 points.
constexpr float kW3[][2] = {
    {267.0f, 651.0f}, {268.0f, 649.0f}, {273.0f, 646.0f}, {274.0f, 643.0f}, {279.0f, 640.0f},
    {280.0f, 637.0f}, {285.0f, 634.0f}, {286.0f, 633.0f}, {288.0f, 631.0f}, {289.0f, 630.0f},
    {292.0f, 628.0f}, {294.0f, 627.0f}, {294.0f, 625.0f}, {295.0f, 625.0f}, {297.0f, 625.0f},
    {298.0f, 625.0f}, {300.0f, 625.0f}, {301.0f, 625.0f}, {303.0f, 625.0f}, {303.0f, 627.0f},
    {304.0f, 627.0f}, {304.0f, 628.0f}, {306.0f, 630.0f}, {307.0f, 631.0f}, {309.0f, 634.0f},
    {315.0f, 637.0f}, {324.0f, 643.0f}, {328.0f, 646.0f}, {333.0f, 648.0f}, {336.0f, 651.0f},
    {337.0f, 651.0f}, {339.0f, 652.0f}, {340.0f, 654.0f}, {340.0f, 655.0f}, {342.0f, 657.0f},
    {342.0f, 658.0f}, {343.0f, 660.0f}, {345.0f, 661.0f}, {346.0f, 661.0f}, {346.0f, 660.0f},
    {348.0f, 655.0f}, {348.0f, 654.0f}, {349.0f, 652.0f}, {351.0f, 649.0f}, {352.0f, 648.0f},
    {352.0f, 646.0f}, {354.0f, 645.0f}, {355.0f, 643.0f}, {357.0f, 640.0f}, {358.0f, 639.0f},
    {360.0f, 636.0f}, {361.0f, 633.0f}, {363.0f, 631.0f}, {364.0f, 630.0f}, {366.0f, 628.0f},
    {367.0f, 625.0f}, {369.0f, 624.0f}, {370.0f, 621.0f}, {372.0f, 618.0f}, {375.0f, 615.0f},
    {376.0f, 613.0f}, {378.0f, 612.0f}, {379.0f, 610.0f}, {381.0f, 609.0f}, {382.0f, 607.0f},
    {384.0f, 607.0f}, {384.0f, 606.0f}, {385.0f, 606.0f}, {385.0f, 604.0f}, {387.0f, 604.0f},
    {387.0f, 603.0f}, {388.0f, 603.0f}, {390.0f, 603.0f}, {390.0f, 601.0f}, {391.0f, 601.0f},
    {391.0f, 600.0f}, {393.0f, 600.0f}, {393.0f, 598.0f}, {396.0f, 598.0f}, {397.0f, 598.0f},
    {399.0f, 598.0f}, {400.0f, 601.0f}, {406.0f, 610.0f}, {415.0f, 625.0f}, {424.0f, 639.0f},
    {430.0f, 645.0f}, {437.0f, 654.0f}, {446.0f, 663.0f}, {457.0f, 675.0f}, {464.0f, 682.0f},
    {470.0f, 687.0f}, {472.0f, 690.0f}, {473.0f, 691.0f}, {475.0f, 691.0f},
};

// "W4", 132 points.
constexpr float kW4[][2] = {
    {259.0f, 690.0f}, {261.0f, 688.0f}, {264.0f, 687.0f}, {265.0f, 684.0f}, {268.0f, 681.0f},
    {271.0f, 678.0f}, {276.0f, 673.0f}, {279.0f, 669.0f}, {283.0f, 664.0f}, {288.0f, 660.0f},
    {291.0f, 655.0f}, {294.0f, 651.0f}, {297.0f, 645.0f}, {300.0f, 643.0f}, {301.0f, 640.0f},
    {304.0f, 637.0f}, {306.0f, 634.0f}, {309.0f, 631.0f}, {310.0f, 630.0f}, {312.0f, 628.0f},
    {313.0f, 625.0f}, {315.0f, 624.0f}, {316.0f, 622.0f}, {318.0f, 621.0f}, {319.0f, 619.0f},
    {321.0f, 618.0f}, {321.0f, 616.0f}, {322.0f, 615.0f}, {324.0f, 613.0f}, {325.0f, 612.0f},
    {327.0f, 610.0f}, {330.0f, 606.0f}, {330.0f, 604.0f}, {331.0f, 603.0f}, {334.0f, 600.0f},
    {334.0f, 598.0f}, {337.0f, 597.0f}, {337.0f, 595.0f}, {339.0f, 595.0f}, {339.0f, 592.0f},
    {340.0f, 592.0f}, {342.0f, 591.0f}, {343.0f, 589.0f}, {343.0f, 588.0f}, {345.0f, 588.0f},
    {345.0f, 586.0f}, {346.0f, 586.0f}, {348.0f, 586.0f}, {348.0f, 588.0f}, {349.0f, 589.0f},
    {351.0f, 591.0f}, {354.0f, 595.0f}, {357.0f, 598.0f}, {358.0f, 601.0f}, {361.0f, 604.0f},
    {362.0f, 606.0f}, {364.0f, 607.0f}, {364.0f, 609.0f}, {367.0f, 610.0f}, {368.0f, 613.0f},
    {370.0f, 615.0f}, {371.0f, 616.0f}, {371.0f, 618.0f}, {374.0f, 619.0f}, {374.0f, 621.0f},
    {376.0f, 622.0f}, {377.0f, 625.0f}, {379.0f, 625.0f}, {380.0f, 627.0f}, {382.0f, 628.0f},
    {383.0f, 630.0f}, {385.0f, 633.0f}, {386.0f, 634.0f}, {388.0f, 636.0f}, {389.0f, 637.0f},
    {389.0f, 639.0f}, {391.0f, 639.0f}, {391.0f, 640.0f}, {392.0f, 640.0f}, {392.0f, 642.0f},
    {394.0f, 642.0f}, {394.0f, 643.0f}, {395.0f, 645.0f}, {395.0f, 646.0f}, {397.0f, 648.0f},
    {397.0f, 649.0f}, {398.0f, 649.0f}, {398.0f, 648.0f}, {400.0f, 645.0f}, {400.0f, 643.0f},
    {401.0f, 642.0f}, {401.0f, 640.0f}, {401.0f, 639.0f}, {403.0f, 637.0f}, {403.0f, 636.0f},
    {404.0f, 634.0f}, {404.0f, 633.0f}, {406.0f, 633.0f}, {406.0f, 631.0f}, {407.0f, 630.0f},
    {409.0f, 628.0f}, {410.0f, 627.0f}, {410.0f, 625.0f}, {412.0f, 624.0f}, {413.0f, 624.0f},
    {413.0f, 622.0f}, {415.0f, 619.0f}, {416.0f, 619.0f}, {418.0f, 616.0f}, {419.0f, 615.0f},
    {419.0f, 613.0f}, {422.0f, 612.0f}, {422.0f, 610.0f}, {424.0f, 609.0f}, {424.0f, 607.0f},
    {425.0f, 607.0f}, {425.0f, 606.0f}, {427.0f, 606.0f}, {428.0f, 607.0f}, {430.0f, 610.0f},
    {437.0f, 621.0f}, {443.0f, 628.0f}, {448.0f, 634.0f}, {452.0f, 637.0f}, {457.0f, 642.0f},
    {460.0f, 645.0f}, {463.0f, 646.0f}, {464.0f, 648.0f}, {464.0f, 649.0f}, {466.0f, 649.0f},
    {467.0f, 651.0f}, {467.0f, 652.0f},
};

// "Z1", 38 points.
constexpr float kZ1[][2] = {
    {160.0f, 804.0f}, {164.0f, 800.0f}, {168.0f, 796.0f}, {172.0f, 792.0f}, {178.0f, 788.0f},
    {192.0f, 784.0f}, {210.0f, 780.0f}, {220.0f, 776.0f}, {240.0f, 772.0f}, {280.0f, 768.0f},
    {350.0f, 764.0f}, {360.0f, 760.0f}, {350.0f, 750.0f}, {340.0f, 740.0f}, {300.0f, 700.0f},
    {280.0f, 680.0f}, {250.0f, 650.0f}, {220.0f, 620.0f}, {185.0f, 585.0f}, {170.0f, 570.0f},
    {165.0f, 565.0f}, {163.0f, 563.0f}, {160.0f, 560.0f}, {174.0f, 560.0f}, {179.0f, 560.0f},
    {186.0f, 560.0f}, {191.0f, 560.0f}, {195.0f, 560.0f}, {197.0f, 560.0f}, {201.0f, 560.0f},
    {202.0f, 560.0f}, {208.0f, 560.0f}, {220.0f, 560.0f}, {235.0f, 560.0f}, {260.0f, 560.0f},
    {290.0f, 560.0f}, {330.0f, 560.0f}, {360.0f, 560.0f},
};

// "æ", 42 points.
constexpr float kKnot1[][2] = {
    {324.0f, 320.0f}, {324.0f, 360.0f}, {324.0f, 400.0f}, {324.0f, 440.0f}, {324.0f, 480.0f},
    {324.0f, 520.0f}, {324.0f, 560.0f}, {324.0f, 600.0f}, {324.0f, 640.0f}, {306.0f, 680.0f},
    {288.0f, 720.0f}, {270.0f, 760.0f}, {252.0f, 800.0f}, {234.0f, 760.0f}, {216.0f, 720.0f},
    {198.0f, 680.0f}, {180.0f, 640.0f}, {252.0f, 640.0f}, {324.0f, 640.0f}, {396.0f, 640.0f},
    {468.0f, 640.0f}, {540.0f, 640.0f}, {522.0f, 600.0f}, {504.0f, 560.0f}, {486.0f, 520.0f},
    {468.0f, 480.0f}, {450.0f, 440.0f}, {432.0f, 400.0f}, {414.0f, 440.0f}, {396.0f, 480.0f},
    {396.0f, 520.0f}, {396.0f, 560.0f}, {396.0f, 600.0f}, {396.0f, 640.0f}, {396.0f, 680.0f},
    {396.0f, 720.0f}, {396.0f, 760.0f}, {396.0f, 800.0f}, {396.0f, 840.0f}, {396.0f, 880.0f},
    {396.0f, 920.0f}, {396.0f, 960.0f},
};

// "倒蝴蝶结", 12 points.
constexpr float kKnot2[][2] = {
    {288.0f, 960.0f}, {288.0f, 800.0f}, {288.0f, 640.0f}, {288.0f, 480.0f}, {288.0f, 320.0f},
    {144.0f, 480.0f}, {432.0f, 640.0f}, {576.0f, 480.0f}, {432.0f, 320.0f}, {432.0f, 480.0f},
    {432.0f, 800.0f}, {432.0f, 960.0f},
};

// "heart", 36 points.
constexpr float kHeart[][2] = {
    {360.0f, 320.0f}, {349.0044f, 418.4145f}, {256.3909f, 456.77628f}, {176.86191f, 517.801f},
    {115.83716f, 597.33f}, {77.47537f, 689.9435f}, {64.39f, 704.0f}, {47.340897f, 745.15735f},
    {41.52545f, 789.33f}, {47.340897f, 833.5027f}, {64.3909f, 874.66504f}, {91.51354f, 910.0119f},
    {126.86045f, 937.1346f}, {168.0228f, 954.1846f}, {212.19545f, 960.0f}, {256.3681f, 954.1846f},
    {297.53046f, 937.1346f}, {332.87735f, 910.0119f}, {360.0f, 874.66504f}, {387.12265f, 910.0119f},
    {422.46957f, 937.1346f}, {463.63193f, 954.1846f}, {507.80457f, 960.0f}, {551.97723f, 954.1846f},
    {593.1396f, 937.1346f}, {628.48645f, 910.0119f}, {655.60913f, 874.66504f},
    {672.6591f, 833.5027f}, {678.47455f, 789.33f}, {672.6591f, 745.15735f}, {655.60913f, 703.995f},
    {642.52466f, 689.9435f}, {604.16284f, 597.33f}, {543.1381f, 517.801f}, {463.60913f, 456.77628f},
    {370.99564f, 418.4145f},
};

// "phi", 23 points.
constexpr float kPhiRing[][2] = {
    {318.58896f, 954.5481f}, {280.0f, 938.5641f}, {246.86292f, 913.1371f}, {221.43594f, 880.0f},
    {205.45187f, 841.4111f}, {200.0f, 800.0f}, {205.45187f, 758.5889f}, {221.43594f, 720.0f},
    {246.86292f, 686.8629f}, {280.0f, 661.4359f}, {318.58896f, 645.4519f}, {360.0f, 640.0f},
    {401.41104f, 645.4519f}, {440.0f, 661.4359f}, {473.1371f, 686.8629f}, {498.56406f, 720.0f},
    {514.5481f, 758.5889f}, {520.0f, 800.0f}, {514.5481f, 841.4111f}, {498.56406f, 880.0f},
    {473.1371f, 913.1371f}, {440.0f, 938.5641f}, {401.41104f, 954.5481f},
};

// "beta", 34 points.
constexpr float kBetaBowls[][2] = {
    {195.14719f, 924.8528f}, {220.0f, 943.92303f}, {248.94171f, 955.9111f}, {280.0f, 960.0f},
    {311.0583f, 955.9111f}, {340.0f, 943.92303f}, {364.8528f, 924.8528f}, {383.92303f, 900.0f},
    {395.9111f, 871.0583f}, {400.0f, 840.0f}, {395.9111f, 808.9417f}, {383.92303f, 780.0f},
    {364.8528f, 755.1472f}, {340.0f, 736.07697f}, {311.0583f, 724.0889f}, {280.0f, 720.0f},
    {318.58896f, 735.984f}, {360.0f, 741.4359f}, {401.41104f, 735.984f}, {440.0f, 720.0f},
    {473.1371f, 694.573f}, {498.56406f, 661.4359f}, {514.5481f, 622.847f}, {520.0f, 581.4359f},
    {514.5481f, 540.02484f}, {498.56406f, 501.4359f}, {473.1371f, 468.29883f}, {440.0f, 442.87186f},
    {401.41104f, 426.8878f}, {360.0f, 421.4359f}, {318.58896f, 426.8878f}, {280.0f, 442.87186f},
    {246.86292f, 468.29883f}, {221.43594f, 501.4359f},
};
// The array is taken by reference so that its length N is deduced, and a table can gain or lose
// rows without a count to keep in step. Column 0 becomes x and column 1 becomes y, in table order.
template <std::size_t N>
Path fromTable(const float (&table)[N][2]) {
    Path path;
    path.reserve(N);
    for (const auto& point : table) path.emplace_back(point[0], point[1]);
    return path;
}

// Gives the same shape drawn from its end. The path is taken by value, so a caller's own path
// stays as it was and a temporary one need not be copied.
Path reversed(Path path) {
    std::reverse(path.begin(), path.end());
    return path;
}

/// The list read cyclically from its index-th point (0-based).
Path startingAt(Path path, std::size_t index) {
    // The index must not exceed the number of points. With 100 points and index 20, point 20 comes
    // first and points 0 to 19 move to the end, so the direction stays and only the start changes.
    std::rotate(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(index), path.end());
    return path;
}

// Worked out in double and rounded to float only at the end; 180 gives 3.1415927.
float radians(double degrees) { return static_cast<float>(degrees * 3.14159265358979323846 / 180.0); }

/// Points of the circle around (cx, cy) at the given angles in degrees.
void appendArc(Path& path, float cx, float cy, float r, int fromDegrees, int toDegrees, int step) {
    // The sign of step sets the direction: 0 to 90 by 3 gives 31 points counter-clockwise, 210 to
    // -60 by -30 gives 10 points clockwise. The end angle is included when a step lands on it. The
    // step must not be 0, since the angle would then stand still.
    for (int a = fromDegrees; step > 0 ? a <= toDegrees : a >= toDegrees; a += step) {
        const float angle = radians(a);
        path.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
}

// tan 30 degrees: the slope of the V and VW arms.
constexpr float kTan30 = 0.57735026f;

/// The pentagram the ten star templates are cut from: five edges of 20 steps each,
/// from the left tip, ending one step before it.
Path star() {
    // Left, right, lower left, top, lower right: this is the drawing order. Each edge skips one
    // tip of the outline, which is what makes the lines cross.
    const Vec2 tips[5] = {{111.01016f, 720.90173f},
                          {608.98987f, 720.90173f},
                          {206.11581f, 428.19659f},
                          {360.0f, 901.80341f},
                          {513.88416f, 428.19659f}};
    Path path;
    for (int k = 0; k < 5; ++k) {
        const Vec2 from = tips[k];
        // The modulo closes the star: for k = 4 the edge runs from the lower right tip back to
        // tips[0].
        const Vec2 to = tips[(k + 1) % 5];
        // t ends at 0.95, leaving the far tip to the next edge, so each tip occurs once and
        // tips[k] stands at index 20 * k of the 100 points. The start indices used by the star
        // variants below depend on this.
        for (int j = 0; j < 20; ++j) {
            const float t = static_cast<float>(j) / 20.0f;
            path.emplace_back(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
        }
    }
    return path;
}

/// Three arcs at 3-degree steps: down the right, round the bottom loop, up the left.
Path directProportion(float cy, float rightX, float loopRadius, float leftX) {
    // The arcs join up only while rightX - 480 equals 360 - loopRadius and leftX + 480 equals 360
    // + loopRadius. With 600, 240 and 120 the joins are at x = 120 and x = 600.
    Path path;
    // Stops at 177 degrees because the loop starts on the spot where 180 would fall; the loop
    // stops at 357 for the same reason. The arcs give 30, 60 and 31 points, with no join repeated.
    appendArc(path, rightX, cy, 480.0f, 90, 177, 3);
    appendArc(path, 360.0f, cy, loopRadius, 180, 357, 3);
    appendArc(path, leftX, cy, 480.0f, 0, 90, 3);
    return path;
}

}  // namespace

// Returns a reference to one constant table, built on the first call and shared by all callers. An
// entry holds a pointer to a member function, so a SampleGestures object is needed to obtain the
// path, and no path is built until that pointer is called.
const std::array<SampleGesture, kSampleGestureCount>& SampleGestures::catalogue() {
    using S = SampleGestures;
    // The size comes from kSampleGestureCount, and a row beyond it does not compile, so the
    // constant has to grow with the table. Names need not be unique: the two "Line" rows are told
    // apart by their symbol alone.
    static const std::array<SampleGesture, kSampleGestureCount> entries = {{
        {"Line", HorizontalLine, &S::getGestureHorizontalLine},
        {"Line", VerticalLine, &S::getGestureVerticalLine},
        {"音符(从里向外)", Note, &S::getGestureNote},
        {"音符", Note, &S::getGestureNote2},
        {"V", V, &S::getGestureV},
        {"InverseV", V, &S::getGestureInverseV},
        {"螺旋(从外向里)", Spiral, &S::getGestureSpiralCoil},
        {"螺旋(从里向外)", Spiral, &S::getGestureSpiral},
        {"W", W, &S::getGestureW},
        {"W2", W, &S::getGestureW2},
        {"W3", W, &S::getGestureW3},
        {"W4", W, &S::getGestureW4},
        {"VW", VW, &S::getGestureVW},
        {"VW1", VW, &S::getGestureVW1},
        {"VW2", VW, &S::getGestureVW2},
        {"VW3", VW, &S::getGestureVW3},
        {"VW4", VW, &S::getGestureVW4},
        {"Z", Z, &S::getGestureZ},
        {"Z1", Z, &S::getGestureZ1},
        {"Z2", Z, &S::getGestureZ2},
        {"\xC3\xA6", Knot, &S::getGestureKnot1},
        {"倒蝴蝶结", InvertedBowKnot, &S::getGestureKnot2},
        {"DP", DirectProportion, &S::getGestureDirectProportion},
        {"DP-Inverse", DirectProportion, &S::getGestureDirectProportionInverse},
        {"DP1", DirectProportion, &S::getGestureDirectProportion1},
        {"DP-Inverse1", DirectProportion, &S::getGestureDirectProportionInverse1},
        {"start1", Star, &S::getGestureStar},
        {"start2", Star, &S::getGestureStar1},
        {"start3", Star, &S::getGestureStar2},
        {"start4", Star, &S::getGestureStar3},
        {"start5", Star, &S::getGestureStar4},
        {"start6", Star, &S::getGestureStarInverse},
        {"start7", Star, &S::getGestureStarInverse1},
        {"start8", Star, &S::getGestureStarInverse2},
        {"start9", Star, &S::getGestureStarInverse3},
        {"start10", Star, &S::getGestureStarInverse4},
        {"Omega", Omega, &S::getGestureOmega},
        {"thunder", Thunder, &S::getGestureThunder},
        {"phi", Phi, &S::getGesturePhi},
        {"beta", Beta, &S::getGestureBeta},
        {"heart", Heart, &S::getGestureHeart},
        {"heart1", Heart, &S::getGestureHeart1},
    }};
    return entries;
}

Path SampleGestures::getGestureHorizontalLine() const {
    Path path;
    // 65 points from x = 40 to x = 680, left to right. All have the same y, so the box of this
    // stroke has height 0, a side that scaleToSquare() counts as 0.001.
    for (int i = 0; i <= 64; ++i) path.emplace_back(static_cast<float>(40 + 10 * i), 640.0f);
    return path;
}

Path SampleGestures::getGestureVerticalLine() const {
    Path path;
    // Drawn upwards, since y grows towards the top: 65 points from 320 to 960. Here the width of
    // the box is 0.
    for (int i = 0; i <= 64; ++i) path.emplace_back(360.0f, static_cast<float>(320 + 10 * i));
    return path;
}

// Starts inside the head at (300, 640), circles outwards, then runs down the stem at x = 360 and
// ends in the hook at (310, 370).
Path SampleGestures::getGestureNote() const { return fromTable(kNoteFromInside); }

// Starts at the hook and finishes inside the head.
Path SampleGestures::getGestureNote2() const { return reversed(getGestureNote()); }

Path SampleGestures::getGestureV() const {
    // Down the left arm, up the right; the apex (360, 320) itself is not drawn.
    Path path;
    // 32 heights, from 960 down to 340. The first point lies 0.57735 * 640 = 369.5 left of the
    // middle, at x = -9.5 and so just outside the design width; normalising removes the position
    // anyway.
    for (int y = 960; y >= 340; y -= 20)
        path.emplace_back(360.0f - kTan30 * static_cast<float>(y - 320), static_cast<float>(y));
    // The same heights in rising order make this arm the mirror image of the left one. At y = 340
    // each arm is 11.5 from the middle, so a level piece of about 23 joins them at the bottom.
    for (int y = 340; y <= 960; y += 20)
        path.emplace_back(360.0f + kTan30 * static_cast<float>(y - 320), static_cast<float>(y));
    return path;
}

// Despite the name the shape is not upside down: it is the same V, begun at the top of the right
// arm.
Path SampleGestures::getGestureInverseV() const { return reversed(getGestureV()); }

// Begins at the outer end, (360, 868), and winds inwards to (360, 700).
Path SampleGestures::getGestureSpiralCoil() const { return fromTable(kSpiralCoil); }

// The table opens with seven copies of (636, 414). Repeats are segments of length 0, which add
// nothing to the walk in resample(), so they do not crowd the evenly spaced points. Its x values
// reach 937, beyond the design width, which the stretch to the box evens out.
Path SampleGestures::getGestureSpiral() const { return fromTable(kSpiralFromInside); }

Path SampleGestures::getGestureW() const {
    Path path;
    // The remainder starts again at x = 450, which gives two V's of width 100. For x = 350 the
    // term is |0 - 50| and y is 700, for x = 400 it is |50 - 50| and y is 600, and x = 450 is back
    // at 700. 101 points in all.
    for (int x = 350; x <= 550; x += 2)
        path.emplace_back(static_cast<float>(x), static_cast<float>(600 + 2 * std::abs((x - 350) % 100 - 50)));
    return path;
}

Path SampleGestures::getGestureW2() const {
    // A W whose middle peak only reaches 650.
    Path path;
    for (int x = 350; x <= 550; x += 2) {
        int y;
        // Neighbouring branches agree where they meet: 600 at x = 400, 650 at x = 450 and 600 at x
        // = 500, whichever branch is used. A changed slope must keep these meeting points, or the
        // stroke gets a jump.
        if (x <= 400)
            y = 700 - 2 * (x - 350);
        else if (x <= 450)
            y = 600 + (x - 400);
        else if (x <= 500)
            y = 650 - (x - 450);
        else
            y = 600 + 2 * (x - 500);
        path.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return path;
}

// An uneven W: the first trough only reaches 625, the second goes down to 598, and the end at 691
// is higher than the start at 651.
Path SampleGestures::getGestureW3() const { return fromTable(kW3); }

// Here the first trough is the deeper one, 586 against 606, with the middle peak at 649.
Path SampleGestures::getGestureW4() const { return fromTable(kW4); }

Path SampleGestures::getGestureVW() const {
    // Peaks at every multiple of 240, troughs half-way, arms at 60 degrees.
    Path path;
    for (int x = 0; x <= 720; x += 6) {
        // d is the distance to the nearest peak: 0 at x = 0 and x = 240, 60 at x = 60 and x = 180,
        // and 120 in the trough at x = 120.
        const int d = 120 - std::abs(x % 240 - 120);
        // Dividing by tan 30 makes y fall 1.732 for each unit of x. So y runs from 743.9 at a peak
        // to 743.9 - 207.8 = 536.1 in a trough, and the stroke is centred on 640.
        path.emplace_back(static_cast<float>(x), 743.92303f - static_cast<float>(d) / kTan30);
    }
    return path;
}

// The zigzag is its own mirror image, so reversing it gives the same shape drawn from right to
// left.
Path SampleGestures::getGestureVW1() const { return reversed(getGestureVW()); }

Path SampleGestures::getGestureVW2() const {
    // The two inner peaks cut off, as a hurried hand draws them.
    Path path;
    // p refers into the temporary path, which the range-for keeps alive until the loop ends.
    for (const Vec2& p : getGestureVW()) {
        // Drops the 20 points from x = 180 to 294 and the 20 from x = 420 to 534, leaving 81 of
        // 121. Nothing replaces them: the stroke goes straight from (174, 629.6) to (300, 640),
        // and in the same way from 414 to 540. The x values are whole numbers, so the float
        // comparisons are exact.
        const bool kept = (p.x >= 0.0f && p.x <= 174.0f) || (p.x >= 300.0f && p.x <= 414.0f) ||
                          (p.x >= 540.0f && p.x <= 720.0f);
        if (kept) path.push_back(p);
    }
    return path;
}

Path SampleGestures::getGestureVW3() const {
    Path path = getGestureVW2();
    // Mirrors about x = 360 and keeps the point order, so the stroke now starts at x = 720 and
    // runs to the left. This differs from reversing VW2: the cuts lie between 546 and 420 and
    // between 306 and 180 instead of 174 to 300 and 414 to 540.
    for (Vec2& p : path) p.x = 720.0f - p.x;
    return path;
}

Path SampleGestures::getGestureVW4() const {
    Path path;
    // Also leaves out the first ten points, x = 0 to 54. The stroke then begins half-way down the
    // first arm, at (60, 640), and has 71 points.
    for (const Vec2& p : getGestureVW2())
        if (p.x >= 60.0f) path.push_back(p);
    return path;
}

Path SampleGestures::getGestureZ() const {
    Path path;
    // The top bar: 20 points from x = 40 to x = 648.
    for (int i = 0; i <= 19; ++i) path.emplace_back(static_cast<float>(40 + 32 * i), 960.0f);
    // Starts 32 below the right end of the bar and stops at (72, 352), 32 above the base. No
    // corner is drawn twice, and each turn gets a short upright piece.
    for (int j = 0; j <= 18; ++j)
        path.emplace_back(static_cast<float>(648 - 32 * j), static_cast<float>(928 - 32 * j));
    // Starts straight below the end of the diagonal and runs to x = 648, level with the right end
    // of the top bar. The whole stroke has 20 + 19 + 19 = 58 points.
    for (int k = 0; k <= 18; ++k) path.emplace_back(static_cast<float>(72 + 32 * k), 320.0f);
    return path;
}

// A narrower Z whose top bar sinks from 804 to 760 and whose base ends at x = 360, below the right
// end of that bar.
Path SampleGestures::getGestureZ1() const { return fromTable(kZ1); }

Path SampleGestures::getGestureZ2() const {
    Path path = getGestureZ1();
    // Carries the base on from x = 360 to 600, well past the top bar. The steps of 20, 30 and 40
    // can be uneven because resampling spaces the points anew.
    for (float x : {380.0f, 400.0f, 420.0f, 440.0f, 460.0f, 480.0f, 520.0f, 550.0f, 580.0f, 600.0f})
        path.emplace_back(x, 560.0f);
    return path;
}

// Goes up at x = 324, over a loop at the upper left, across at y = 640, round a loop at the lower
// right and up again at x = 396.
Path SampleGestures::getGestureKnot1() const { return fromTable(kKnot1); }

// Twelve corner points are enough, since resample() places its points along the straight lines
// between them. The stroke comes down at x = 288, makes both loops between y = 320 and 640, and
// leaves upwards at x = 432.
Path SampleGestures::getGestureKnot2() const { return fromTable(kKnot2); }

Path SampleGestures::getGestureDirectProportion() const {
    // Runs from (600, 1000) down to (120, 520), round the bottom at (360, 280), up through (600,
    // 520) and on to (120, 1000).
    return directProportion(520.0f, 600.0f, 240.0f, 120.0f);
}

Path SampleGestures::getGestureDirectProportionInverse() const {
    // Starts at the upper left end instead of the upper right one.
    return reversed(getGestureDirectProportion());
}

Path SampleGestures::getGestureDirectProportion1() const {
    // The loop has half the radius, 120, so the arm centres move out to 720 and 0 to keep meeting
    // it: 720 - 480 = 240 and 0 + 480 = 480, the two sides of the loop.
    return directProportion(460.0f, 720.0f, 120.0f, 0.0f);
}

Path SampleGestures::getGestureDirectProportionInverse1() const {
    return reversed(getGestureDirectProportion1());
}

// Ten stars: the five tips as starting points, in both directions.
Path SampleGestures::getGestureStar() const { return star(); }
// Index 20 is the right tip, 40 the lower left, 60 the top and 80 the lower right; the unshifted
// star starts at the left tip. Each of the five ends one step short of its starting tip.
Path SampleGestures::getGestureStar1() const { return startingAt(star(), 20); }
Path SampleGestures::getGestureStar2() const { return startingAt(star(), 40); }
Path SampleGestures::getGestureStar3() const { return startingAt(star(), 60); }
Path SampleGestures::getGestureStar4() const { return startingAt(star(), 80); }
// Reversing moves tips[k] to index 99 - 20 * k. A shift by 80 therefore starts with old point 19,
// one step away from the right tip, and ends with old point 20, the tip itself.
Path SampleGestures::getGestureStarInverse() const { return startingAt(reversed(star()), 80); }
// Without a shift the stroke starts one step from the left tip and ends on it.
Path SampleGestures::getGestureStarInverse1() const { return reversed(star()); }
// Starts with old point 79 and ends with old point 80, the lower right tip.
Path SampleGestures::getGestureStarInverse2() const { return startingAt(reversed(star()), 20); }
// Ends on the top tip, and the shift by 60 below ends on the lower left one, so the reversed
// strokes cover all five tips between them.
Path SampleGestures::getGestureStarInverse3() const { return startingAt(reversed(star()), 40); }
Path SampleGestures::getGestureStarInverse4() const { return startingAt(reversed(star()), 60); }

Path SampleGestures::getGestureOmega() const {
    // Left foot, the round body clockwise from lower left to lower right, right foot.
    // The body ends on the right foot's first point, so that point comes twice.
    Path path;
    for (int i = 0; i <= 9; ++i) path.emplace_back(static_cast<float>(24 * i), 432.1539f);
    // Falling angles run clockwise over the top: ten points from (152.2, 520) to (480, 432.15).
    // The height of both feet is the arc's last y, 640 - 240 * sin 60, so a new radius or centre
    // means changing the feet as well.
    appendArc(path, 360.0f, 640.0f, 240.0f, 210, -60, -30);
    for (int i = 0; i <= 9; ++i) path.emplace_back(static_cast<float>(480 + 24 * i), 432.1539f);
    return path;
}

Path SampleGestures::getGestureThunder() const {
    Path path;
    // Eleven points from (360, 1120) down to (82.9, 640). A step of 27.7128 sideways for 48 down
    // gives a slope of 60 degrees.
    for (int i = 0; i <= 10; ++i)
        path.emplace_back(360.0f - 27.7128f * static_cast<float>(i), static_cast<float>(1120 - 48 * i));
    // Counts from 1 because the first arm has already drawn the corner. Twenty steps end at
    // 82.87189 + 554.256 = 637.1281, the x from which the last arm sets out.
    for (int j = 1; j <= 20; ++j) path.emplace_back(82.87189f + 27.7128f * static_cast<float>(j), 640.0f);
    // Parallel to the first arm, again leaving out the shared corner; nine steps end at (387.7,
    // 208).
    for (int k = 1; k <= 9; ++k)
        path.emplace_back(637.1281f - 27.7128f * static_cast<float>(k), static_cast<float>(640 - 48 * k));
    return path;
}

Path SampleGestures::getGesturePhi() const {
    // An open ring with its gap at the top, then the bar from inside the gap downwards.
    Path path = fromTable(kPhiRing);
    // The ring runs counter-clockwise round (360, 800) with radius 160, so its lowest point is at
    // 640. The bar's 48 points go from 950 down to 480, through that point and 160 beyond it.
    for (int k = 0; k <= 47; ++k) path.emplace_back(360.0f, static_cast<float>(950 - 10 * k));
    return path;
}

Path SampleGestures::getGestureBeta() const {
    // The stem upwards, then the two bowls.
    Path path;
    // Twenty points from y = 320 to 894.6. One more step would reach 924.85, the height at which
    // the bowl table starts, so the step and the table belong together.
    for (int k = 0; k <= 19; ++k) path.emplace_back(221.43594f, 320.0f + 30.24265f * static_cast<float>(k));
    const Path bowls = fromTable(kBetaBowls);
    // Both iterators must come from the same Path, which is why the table is first put into a
    // named variable. The bowls run clockwise and end at (221.4, 501.4), back on the stem's x.
    path.insert(path.end(), bowls.begin(), bowls.end());
    return path;
}

// Leaves the tip at (360, 320) up the left side, dips at (360, 874.7) between the lobes and comes
// down the right side. The last point is (371, 418.4), so the outline is not closed.
Path SampleGestures::getGestureHeart() const { return fromTable(kHeart); }

Path SampleGestures::getGestureHeart1() const {
    // The heart drawn from the tip, right lobe first. As recorded, its 22nd and 23rd
    // points stand the other way round; kept so that it matches as it always has.
    Path path = reversed(getGestureHeart());
    // Has to come after the reversal, where indices 21 and 22 hold table points 14 and 13. The
    // stroke then goes through x = 256.4, 168.0, 212.2 and 126.9 on the left lobe, a small step
    // back in an otherwise steady curve.
    std::swap(path[21], path[22]);
    return path;
}

}  // namespace GestureRecognizer
