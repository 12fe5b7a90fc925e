#pragma once

#include <vector>

#include "matrix/Vec4.h"
#include "scene/Scene.h"
#include "scene/SceneView.h"
#include "scene/credits/CreditAnimator.h"
#include "scene/credits/TimedAction.h"
#include "text/TextBuilder.h"

struct Node;
struct Object;

// The eight lines of the credits, each a text node with one child per glyph.
struct CreditTexts {
    Node* title;
    Node* demoFor;
    Node* party;
    Node* musicLabel;
    Node* musicNameA;
    Node* musicNameB;
    Node* codeLabel;
    Node* codeName;
};

// The credits: the title, the party the demo was made for, and who made the music and the
// code, each line brought in with its own small piece of typographic motion on a fixed
// timeline. Its clock starts at its first update. Its owner attaches `root` to its own
// tree and draws it with its own camera; everything here is drawn in the additive pass and
// appears and disappears through vertex alphas. It never finishes.
class CreditTextScene : public Scene {
public:
    // Opens the font, builds the text program and the eight lines.
    CreditTextScene();
    // Arranges lines built elsewhere (tests use plain quads); nothing touches GL.
    CreditTextScene(int flatMaterialId, const CreditTexts& texts);

    bool update(double time) override;
    SceneView view() override { return sceneView; }

    SceneView sceneView;
    TextBuilder textBuilder;  // the font, the text program and its sampler slot
    CreditAnimator animator;
    CreditTexts texts;
    std::vector<TimedAction> actions;
    double startTime = -1;

private:
    static constexpr float baseSize = 0.15f;

    // Places the lines, hides them and builds the timeline.
    void arrange();
    void addTimeline();

    // The per-line choreographies; t is the time since the line's window opened.
    void title(double t);
    void demoFor(double t);
    void party(double t);
    void underlinedLabel(Node* text, Object* underline, float width, double delay, double t);
    void musicNameA(double t);
    void musicNameB(double t);
    void codeName(double t);

    // Spreads the glyphs out from the first one, nearly to their rest places.
    static void spreadFromFirst(Node* text, const std::vector<Vec4>& rest, double t);

    Node* titleBars = nullptr;
    std::vector<Vec4> demoForRest;
    std::vector<Vec4> partyRest;
    std::vector<Vec4> codeNameRest;
};
