/*
 * Lays out eight credit lines built from a font and schedules timed actions that animate them.
 * Each action names a node, a start, an end and a function. Every update puts into the root only
 * the nodes whose action covers that moment, and calls each of those actions with the time since
 * its own start. The actions fade, spin, slide or spread glyphs from their stacked or hidden
 * starting state toward rest positions captured at layout, with cursors, bars and underlines from
 * the animator. state and restore carry the start time, the glyph states and the node store.
 * update always returns false, so the scene never ends itself.
 */
#include "scene/CreditTextScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "gl/MaterialRegistry.h"
#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/Cues.h"
#include "scene/Phase.h"
#include "text/TTF.h"
#include "text/TextBuilder.h"
#include "util/Assert.h"
#include "util/DataFolder.h"

namespace {

constexpr float visible = CreditAnimator::visible;
constexpr double forever = 30;  // outlasts the owner, which ends first
const Vec4 fromBelow(0, -0.2f, 0, 0);
const Vec4 fromAbove(0, 0.2f, 0, 0);
// The same height is used to rasterise the font and to build the glyphs.
constexpr int pixelHeight = 256;

std::vector<Vec4> restPositions(const NodeGroup& text) {
    // The positions are local to the line's node, so moving the line itself does not change them.
    std::vector<Vec4> rest;
    for (const Node* g : text.node.children) rest.push_back(g->position);
    return rest;
}

void stackOnFirst(NodeGroup& text, const std::vector<Vec4>& rest) {
    // Every glyph is put on glyph 0's rest position, and spreadFromFirst later moves them out. The
    // text must have at least one glyph, which arrange asserts.
    for (Node* g : text.node.children) g->position = rest[0];
}

void setGlyphAlphas(NodeGroup& text, int from, float alpha) {
    // Glyphs before `from` keep whatever alpha they have.
    for (int i = from; i < text.size(); ++i) CreditAnimator::setAlpha(text.child(i)->object, alpha);
}

CreditTexts buildTexts(MaterialRegistry& materials, const char* fontName, float baseSize) {
    // The glyphs keep nothing of the font once built.
    TTF font(materials.data().path(fontName).c_str(), pixelHeight);
    TextBuilder builder;
    builder.materials = &materials;
    builder.pixelHeight = pixelHeight;
    builder.font = &font;
    // All lines share this one program and its single texture slot.
    builder.program = loadProgram(materials, "glsl/FlatTexture.vertex.glsl",
                                  "glsl/MonochromeTexture.fragment.glsl");
    builder.slot = builder.program->addTexture();
    const float small = 0.5f * baseSize;
    // The order of the built texts must follow the order of the CreditTexts members, because they
    // are filled in by aggregate initialisation.
    return CreditTexts{
        builder.buildText("velkaro", 0.8f * baseSize),
        builder.buildText("a demo for", small),
        builder.buildText("lumenfest 2015", baseSize),
        builder.buildText("music:", small),
        builder.buildText("orvane", baseSize),
        builder.buildText("kelmit", baseSize),
        builder.buildText("code:", small),
        builder.buildText("pryx", baseSize),
    };
}

}  // namespace

CreditTextScene::CreditTextScene(MaterialRegistry& materials)
    : animator(materials.add(createFlatMaterial(materials))),
      texts(buildTexts(materials, "data/font/Akashi.ttf", baseSize)) {
    arrange();
}

// Takes a flat material and texts that are already built, and then lays them out exactly as the
// other constructor does.
CreditTextScene::CreditTextScene(int flatMaterialId, CreditTexts texts)
    : animator(flatMaterialId), texts(std::move(texts)) {
    arrange();
}

CreditTextScene::~CreditTextScene() = default;

Node* CreditTextScene::group(std::initializer_list<Node*> children) {
    // The store owns the node. The list replaces any children the node had.
    Node* node = store.node();
    node->children = children;
    return node;
}

void CreditTextScene::arrange() {
    sceneView.root = &root;
    sceneView.camera.position = Vec4(0, 0, 1, 1);
    for (NodeGroup CreditTexts::*line : CreditTexts::all) {
        NodeGroup& text = texts.*line;
        ASSERT(!text.node.children.empty());
        // Every line starts invisible. Only the actions reveal glyphs.
        CreditAnimator::setChildrenAlpha(&text.node, 0);
    }
    // The ring reveal takes glyph 2 and the slides glyphs 0, 1, 3, 4 and 5.
    ASSERT(texts.musicNameB.size() >= 6);

    Node& t = texts.title.node;
    // The width runs from the first glyph's origin to the last one's. The line is shifted by half
    // of it, so a width of 1.0 puts the title at x = -0.5.
    const float width = t.children.back()->position.x - t.children.front()->position.x;
    t.position = Vec4(-width / 2, 0.4f, 0, 1);
    texts.demoFor.node.position = Vec4(-0.9f, -0.2f, 0, 1);
    texts.party.node.position = Vec4(-0.25f, -0.3f, 0, 1);
    texts.musicLabel.node.position = Vec4(-0.8f, 0.15f, 0, 1);
    texts.musicNameA.node.position = Vec4(-0.25f, 0.1f, 0, 1);
    texts.musicNameB.node.position = Vec4(-0.25f, -0.1f, 0, 1);
    texts.codeLabel.node.position = Vec4(-0.8f, 0.35f, 0, 1);
    texts.codeName.node.position = Vec4(-0.25f, 0.3f, 0, 1);
    // The rest positions must be captured before the stacking below, which would otherwise lose
    // the layout.
    titleRest = restPositions(texts.title);
    demoForRest = restPositions(texts.demoFor);
    partyRest = restPositions(texts.party);
    musicLabelRest = restPositions(texts.musicLabel);
    musicNameARest = restPositions(texts.musicNameA);
    musicNameBRest = restPositions(texts.musicNameB);
    codeLabelRest = restPositions(texts.codeLabel);
    codeNameRest = restPositions(texts.codeName);
    // Only these two lines start stacked. They are the ones spread out by spreadFromFirst.
    stackOnFirst(texts.party, partyRest);
    stackOnFirst(texts.codeName, codeNameRest);

    // What the letters' motions show besides the letters, built once.
    animator.addArrows(store, texts.party.child(0));
    animator.addArrows(store, texts.musicNameA.child(0));
    animator.addArrows(store, texts.codeName.child(0));
    animator.addRing(store, texts.musicNameB.child(2));

    addTimeline();
    // root never holds more children than there are actions, so update's push_backs do not
    // reallocate.
    root.children.reserve(actions.size());
}

void CreditTextScene::addTimeline() {
    namespace cue = Cues::credits;
    const Vec4 still(0, 0, 0, 0);

    // The title cursor lies turned a quarter turn, just left of the title. It moves by `still`, so
    // it never glides.
    Node* titleCursor = store.node();
    titleCursor->object = store.object(animator.createCursor());
    titleCursor->rotation.z = -halfPiF;
    titleCursor->position = texts.title.node.position + Vec4(-0.09f, 0.0375f, 0, 0);
    // The title cursor's motion is always computed from its current position.
    actions.push_back({titleCursor, 0, 5, [this, titleCursor, still](double t) {
                           animator.animateCursor(titleCursor, titleCursor->position, still, t);
                       }});

    // The bars share the title's position, so they are drawn as part of the title's group.
    titleBars = store.node();
    titleBars->position = texts.title.node.position;
    animator.addBarPair(store, titleBars, -0.012f, 0.12f);
    actions.push_back(
        {group({&texts.title.node, titleBars}), 0, 7, [this](double t) { title(t); }});
    actions.push_back(
        {group({&texts.demoFor.node}), cue::demoFor, 7, [this](double t) { demoFor(t); }});
    actions.push_back(
        {group({&texts.party.node}), cue::partyLine, 8, [this](double t) { party(t); }});

    // The cursors sit a quarter of the small text size above their label's baseline.
    const Vec4 cursorLift(0, 0.009375f, 0, 0);
    const Vec4 underlineDrop(0, -0.01f, 0, 0);
    // Pushes a cursor action that starts at cursorStart and glides by `glide`. It returns the
    // underline node and its action for the caller to push along with its label's group.
    const auto labelActions = [&](NodeGroup& label, const std::vector<Vec4>& rest,
                                  double cursorStart, double cursorEnd, float glide, float width,
                                  double delay) {
        Node* cursor = store.node();
        cursor->object = store.object(animator.createCursor());
        cursor->rotation.z = halfPiF;
        cursor->position = label.node.position + cursorLift;
        const Vec4 base = cursor->position;
        actions.push_back({cursor, cursorStart, cursorEnd, [this, cursor, base, glide](double t) {
                               animator.animateCursor(cursor, base, Vec4(glide, 0, 0, 0), t);
                           }});
        Node* underline = store.node();
        underline->object = store.object(animator.createBar());
        underline->position = label.node.position + underlineDrop;
        // `label` and `rest` are captured by reference. Both are members of this scene, so they
        // outlive the action.
        return std::make_pair(underline, [this, &label, &rest, underline, width, delay](double t) {
            underlinedLabel(label, rest, underline->object, width, delay, t);
        });
    };

    auto music =
        labelActions(texts.musicLabel, musicLabelRest, cue::musicLabel - 1, 10, 0.32f, 0.27f, 0.75);
    actions.push_back(
        {group({&texts.musicLabel.node, music.first}), cue::musicLabel, forever, music.second});
    actions.push_back({group({&texts.musicNameA.node}), cue::musicNames, forever,
                       [this](double t) { musicNameA(t); }});
    actions.push_back({group({&texts.musicNameB.node}), cue::musicNames, forever,
                       [this](double t) { musicNameB(t); }});
    auto code = labelActions(texts.codeLabel, codeLabelRest, cue::codeLabel - 1, forever, 0.27f,
                             0.22f, 0.5);
    actions.push_back(
        {group({&texts.codeLabel.node, code.first}), cue::codeLabel, forever, code.second});
    actions.push_back(
        {group({&texts.codeName.node}), cue::codeName, forever, [this](double t) { codeName(t); }});
}

CreditTextScene::State CreditTextScene::state() const {
    // The texts array is left empty here and filled by the loop below.
    State state{startTime, {}, store.state()};
    for (int i = 0; i < CreditTexts::count; ++i)
        state.texts[i] = (texts.*CreditTexts::all[i]).state();
    return state;
}

void CreditTextScene::restore(const State& state) {
    startTime = state.startTime;
    for (int i = 0; i < CreditTexts::count; ++i)
        (texts.*CreditTexts::all[i]).restore(state.texts[i]);
    store.restore(state.store);
    // Before its first update nothing shows; afterwards every update picks what does.
    if (startTime < 0) root.children.clear();
}

bool CreditTextScene::update(double time) {
    // Time is measured from the first update, whatever demo time that falls at.
    if (startTime < 0) startTime = time;
    const double s = time - startTime;
    root.children.clear();
    for (TimedAction& a : actions) {
        // Both ends are inclusive, so at s equal to an action's end that action still runs once
        // more.
        if (a.start <= s && s <= a.end) {
            root.children.push_back(a.node);
            a.action(s - a.start);
        }
    }
    return false;
}

void CreditTextScene::title(double t) {
    const double bars = t - 0.75;
    // The bars grow over 0.5 seconds starting 0.75 seconds in. After that they are held at full
    // length, by calling growBars with the full duration.
    if (Phase::running(bars, 0.5))
        animator.growBars(titleBars, 0.85f, 0.5, bars);
    else if (Phase::settling(bars, 0.5))
        animator.growBars(titleBars, 0.85f, 0.5, 0.5);

    const double letters = t - Cues::credits::titleLetters;
    const int n = texts.title.size();
    if (Phase::running(letters, 1.5) && n >= 1) {
        // Letters start one after another, gap apart, so that the whole title starts within 1.125
        // seconds. For example, 9 letters start 0.125 seconds apart. The loop stops at the first
        // letter that is not yet due.
        const double gap = 1.125 / n;
        for (int i = 0; i < n && i * gap <= letters; ++i)
            animator.spinInLetter(texts.title.child(i), titleRest[i], 0.375, letters - i * gap);
    }

    const double out = t - 3.68;
    if (Phase::running(out, 1)) animator.shrinkBars(titleBars, 0.85f, 1, out);
}

void CreditTextScene::demoFor(double t) {
    NodeGroup& text = texts.demoFor;
    const int n = text.size();
    if (Phase::running(t, 1.242)) {
        // Each glyph starts 0.0621 seconds after the one before and takes 0.3105 seconds to reach
        // full alpha. Glyph 2 at t = 0.2 has the level (0.2 - 0.1242) / 0.3105, which is about
        // 0.24.
        for (int i = 0; i < n && i * 0.0621 <= t; ++i) {
            const double level = std::min(1.0, (t - i * 0.0621) / 0.3105);
            CreditAnimator::setAlpha(text.child(i)->object, static_cast<float>(level) * visible);
        }
    }
    if (Phase::running(t, 10)) {
        // Scaling each glyph's x about the line's origin pushes later glyphs further out. y and z
        // stay as they are.
        const double spread = 1 + easeInExpo(10, 10, t);
        for (int i = 0; i < n; ++i)
            text.child(i)->position.x = static_cast<float>(demoForRest[i].x * spread);
    }
}

void CreditTextScene::spreadFromFirst(NodeGroup& text, const std::vector<Vec4>& rest, double t) {
    // q eases from 0 toward 1: it is 0.5 at t = 0.1 and 1 - 1/1024 at t = 1. Each glyph moves on
    // the straight line from glyph 0's rest to its own.
    const double q = 1 - std::pow(2.0, -10 * t);
    const Vec4& r0 = rest[0];
    for (int i = 0; i < text.size(); ++i) {
        const Vec4& r = rest[i];
        text.child(i)->position = Vec4(static_cast<float>(r0.x + q * (r.x - r0.x)),
                                       static_cast<float>(r0.y + q * (r.y - r0.y)),
                                       static_cast<float>(r0.z + q * (r.z - r0.z)), r0.w);
    }
}

void CreditTextScene::party(double t) {
    NodeGroup& text = texts.party;
    // Glyph 0 is focused for 2.5 seconds. The other glyphs fade in from 1.5 seconds over 0.25,
    // with 4 * appear reaching 1 at the end. Settling then sets every glyph, glyph 0 included, to
    // full alpha.
    if (Phase::running(t, 2.5)) animator.focusLetter(text.child(0), 2.5, t);
    const double appear = t - 1.5;
    if (Phase::running(appear, 0.25))
        setGlyphAlphas(text, 1, static_cast<float>(4 * appear) * visible);
    else if (Phase::settling(appear, 0.25))
        setGlyphAlphas(text, 0, visible);
    const double spread = t - 1.75;
    if (Phase::running(spread, 1)) spreadFromFirst(text, partyRest, spread);
}

void CreditTextScene::underlinedLabel(NodeGroup& text, const std::vector<Vec4>& rest,
                                      Object* underline, float width, double delay, double t) {
    // The underline grows to `width` over half a second and is then held. The letters spin in
    // after `delay`, each 0.05 seconds after the one before.
    if (Phase::running(t, 0.5))
        setBar(*underline, 0, static_cast<float>(easeInOutExpo(width, 0.5, t)), 0.002f);
    else if (Phase::settling(t, 0.5))
        setBar(*underline, 0, width, 0.002f);
    const double letters = t - delay;
    if (Phase::running(letters, 1)) {
        for (int i = 0; i < text.size() && i * 0.05 <= letters; ++i)
            animator.spinInLetter(text.child(i), rest[i], 0.25, letters - i * 0.05);
    }
}

void CreditTextScene::musicNameA(double t) {
    NodeGroup& text = texts.musicNameA;
    const int n = text.size();
    if (Phase::running(t, 2.75)) animator.focusLetter(text.child(0), 2.75, t);
    const double slides = t - 1.85;
    if (Phase::running(slides, 2.15) && n > 1) {
        // The gap spreads the slides of glyphs 1 to n-1 across 2.15 seconds, less each slide's
        // 0.25. With 6 glyphs the gap is 0.18, and the last glyph starts at 0.72. Odd glyphs rise
        // from below and even glyphs drop from above.
        const double gap = 2.15 / (n - 1) - 0.25;
        for (int i = 1; i < n; ++i) {
            const double delay = (i - 1) * gap;
            if (delay > slides) break;
            animator.slideInLetter(text.child(i), musicNameARest[i],
                                   i % 2 == 1 ? fromBelow : fromAbove, 0.25, slides - delay);
        }
    }
}

void CreditTextScene::musicNameB(double t) {
    NodeGroup& text = texts.musicNameB;
    if (Phase::running(t, 0.75)) animator.ringRevealLetter(text.child(2), 0.75, t);
    const double slides = t - 0.75;
    if (Phase::running(slides, 1.5)) {
        // Glyph 2 is left out because the ring reveals it. The slides start as the ring ends,
        // 0.125 seconds apart, in this order. Index 5 exists because arrange asserts at least six
        // glyphs.
        const int order[5] = {3, 1, 4, 0, 5};
        for (int i = 0; i < 5 && i * 0.125 <= slides; ++i) {
            const int k = order[i];
            animator.slideInLetter(text.child(k), musicNameBRest[k],
                                   k % 2 == 1 ? fromBelow : fromAbove, 0.25, slides - i * 0.125);
        }
    }
}

void CreditTextScene::codeName(double t) {
    NodeGroup& text = texts.codeName;
    if (Phase::running(t, 2.75)) animator.focusLetter(text.child(0), 2.75, t);
    const double appear = t - 1.25;
    // The other glyphs fade in linearly over one second, from 1.25 seconds in. The spread starts a
    // quarter second later.
    if (Phase::running(appear, 1))
        setGlyphAlphas(text, 1, static_cast<float>(appear) * visible);
    else if (Phase::settling(appear, 1))
        setGlyphAlphas(text, 0, visible);
    const double spread = t - 1.5;
    if (Phase::running(spread, 1)) spreadFromFirst(text, codeNameRest, spread);
}
