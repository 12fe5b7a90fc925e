#pragma once

#include <array>
#include <memory>
#include <vector>

#include "matrix/Vec4.h"
#include "object/NodeGroup.h"
#include "object/SceneStore.h"
#include "renderer/SceneView.h"
#include "scene/Scene.h"
#include "scene/credits/CreditAnimator.h"
#include "scene/credits/TimedAction.h"

class MaterialRegistry;

// The eight lines of the credits, each a text node with one child per glyph.
struct CreditTexts {
    NodeGroup title;
    NodeGroup demoFor;
    NodeGroup party;
    NodeGroup musicLabel;
    NodeGroup musicNameA;
    NodeGroup musicNameB;
    NodeGroup codeLabel;
    NodeGroup codeName;

    // Every line, in the order above: texts.*CreditTexts::all[i].
    static constexpr int count = 8;
    static constexpr NodeGroup CreditTexts::*all[count] = {
        &CreditTexts::title,      &CreditTexts::demoFor,    &CreditTexts::party,
        &CreditTexts::musicLabel, &CreditTexts::musicNameA, &CreditTexts::musicNameB,
        &CreditTexts::codeLabel,  &CreditTexts::codeName};
};

// The credits: the title, the party the demo was made for, and who made the music and the
// code, each line brought in with its own small piece of typographic motion on a fixed
// timeline. Its clock starts at its first update. Its owner attaches `root` to its own
// tree and draws it with its own camera; everything here is drawn in the additive pass and
// appears and disappears through vertex alphas. It never finishes. Everything it shows is
// built with it; a frame only moves and fades what is there.
class CreditTextScene : public Scene {
public:
    // Opens the font, reads the text program and builds the eight lines, their materials
    // added to `materials`, whose data folder holds the files. Touches no GL.
    explicit CreditTextScene(MaterialRegistry& materials);
    // Arranges lines built elsewhere (tests use plain quads); nothing touches GL.
    CreditTextScene(int flatMaterialId, CreditTexts texts);
    ~CreditTextScene();

    bool update(double time) override;
    SceneView view() override { return sceneView; }

    // What is shown when, in order: the tests read which node each window shows.
    const std::vector<TimedAction>& timeline() const { return actions; }
    const CreditTexts& lines() const { return texts; }

    // The clock, and what the motions last wrote: the poses and meshes of every line's
    // glyphs and of every cursor, bar, arrow and ring. Which lines show is worked out anew
    // on every update.
    struct State {
        double startTime;
        std::array<NodeGroup::State, CreditTexts::count> texts;
        SceneStore::State store;
    };
    State state() const;
    void restore(const State& state);

private:
    static constexpr float baseSize = 0.15f;

    // Places the lines, hides them, builds what their motions need and the timeline.
    void arrange();
    void addTimeline();
    Node* group(std::initializer_list<Node*> children);

    // The per-line choreographies; t is the time since the line's window opened.
    void title(double t);
    void demoFor(double t);
    void party(double t);
    void underlinedLabel(NodeGroup& text, const std::vector<Vec4>& rest, Object* underline,
                         float width, double delay, double t);
    void musicNameA(double t);
    void musicNameB(double t);
    void codeName(double t);

    // Spreads the glyphs out from the first one, nearly to their rest places.
    static void spreadFromFirst(NodeGroup& text, const std::vector<Vec4>& rest, double t);

    CreditAnimator animator;
    CreditTexts texts;
    SceneStore store;  // the cursors, bars, arrows, rings and groups
    Node root;
    SceneView sceneView;
    std::vector<TimedAction> actions;
    double startTime = -1;

    Node* titleBars = nullptr;
    // Where each line's glyphs rest, as built.
    std::vector<Vec4> titleRest, demoForRest, partyRest, musicLabelRest, musicNameARest,
        musicNameBRest, codeLabelRest, codeNameRest;
};
