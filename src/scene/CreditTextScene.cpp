#include "scene/CreditTextScene.h"

#include <algorithm>
#include <cmath>

#include "gl/GLMaterial.h"
#include "gl/GLProgram.h"
#include "gl/MaterialFactory.h"
#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "scene/Cues.h"
#include "scene/Phase.h"
#include "text/TTF.h"
#include "util/Assert.h"

namespace {

constexpr float visible = CreditAnimator::visible;
constexpr double forever = 30;  // outlasts the owner, which ends first
const Vec4 fromBelow(0, -0.2f, 0, 0);
const Vec4 fromAbove(0, 0.2f, 0, 0);

Node* glyph(Node* text, int i) { return text->children[i]; }
int glyphCount(const Node* text) { return static_cast<int>(text->children.size()); }

Node* group(std::initializer_list<Node*> children) {
    Node* node = new Node();
    node->children = children;
    return node;
}

std::vector<Vec4> restPositions(const Node* text) {
    std::vector<Vec4> rest;
    for (const Node* g : text->children) rest.push_back(g->position);
    return rest;
}

void stackOnFirst(Node* text, const std::vector<Vec4>& rest) {
    for (Node* g : text->children) g->position = rest[0];
}

void setGlyphAlphas(Node* text, int from, float alpha) {
    for (int i = from; i < glyphCount(text); ++i)
        CreditAnimator::setAlpha(glyph(text, i)->object, alpha);
}

}  // namespace

CreditTextScene::CreditTextScene() : animator(registerMaterial(createFlatMaterial())) {
    textBuilder.pixelHeight = 256;
    textBuilder.font = new TTF("data/font/Akashi.ttf", textBuilder.pixelHeight);
    textBuilder.program =
        loadProgram("glsl/FlatTexture.vertex.glsl", "glsl/MonochromeTexture.fragment.glsl");
    textBuilder.slot = textBuilder.program->addTexture();
    initProgramOrExit(textBuilder.program);
    const float small = 0.5f * baseSize;
    texts.title = textBuilder.buildText("velkaro", 0.8f * baseSize);
    texts.demoFor = textBuilder.buildText("a demo for", small);
    texts.party = textBuilder.buildText("lumenfest 2015", baseSize);
    texts.musicLabel = textBuilder.buildText("music:", small);
    texts.musicNameA = textBuilder.buildText("orvane", baseSize);
    texts.musicNameB = textBuilder.buildText("kelmit", baseSize);
    texts.codeLabel = textBuilder.buildText("code:", small);
    texts.codeName = textBuilder.buildText("pryx", baseSize);
    arrange();
}

CreditTextScene::CreditTextScene(int flatMaterialId, const CreditTexts& texts)
    : animator(flatMaterialId), texts(texts) {
    arrange();
}

void CreditTextScene::arrange() {
    sceneView.root = new Node();
    sceneView.camera.position = Vec4(0, 0, 1, 1);
    for (Node* text : {texts.title, texts.demoFor, texts.party, texts.musicLabel, texts.musicNameA,
                       texts.musicNameB, texts.codeLabel, texts.codeName}) {
        ASSERT(!text->children.empty());
        CreditAnimator::setChildrenAlpha(text, 0);
    }
    // The ring reveal takes glyph 2 and the slides glyphs 0, 1, 3, 4 and 5.
    ASSERT(glyphCount(texts.musicNameB) >= 6);

    Node* t = texts.title;
    const float width = t->children.back()->position.x - t->children.front()->position.x;
    t->position = Vec4(-width / 2, 0.4f, 0, 1);
    texts.demoFor->position = Vec4(-0.9f, -0.2f, 0, 1);
    demoForRest = restPositions(texts.demoFor);
    texts.party->position = Vec4(-0.25f, -0.3f, 0, 1);
    partyRest = restPositions(texts.party);
    stackOnFirst(texts.party, partyRest);
    texts.musicLabel->position = Vec4(-0.8f, 0.15f, 0, 1);
    texts.musicNameA->position = Vec4(-0.25f, 0.1f, 0, 1);
    texts.musicNameB->position = Vec4(-0.25f, -0.1f, 0, 1);
    texts.codeLabel->position = Vec4(-0.8f, 0.35f, 0, 1);
    texts.codeName->position = Vec4(-0.25f, 0.3f, 0, 1);
    codeNameRest = restPositions(texts.codeName);
    stackOnFirst(texts.codeName, codeNameRest);

    addTimeline();
    sceneView.root->children.reserve(actions.size());
}

void CreditTextScene::addTimeline() {
    namespace cue = Cues::credits;
    const Vec4 still(0, 0, 0, 0);

    Node* titleCursor = new Node();
    titleCursor->rotation.z = -halfPiF;
    titleCursor->position = texts.title->position + Vec4(-0.09f, 0.0375f, 0, 0);
    actions.push_back({titleCursor, 0, 5, [this, titleCursor, still](double t) {
                           animator.animateCursor(titleCursor, titleCursor->position, still, t);
                       }});

    titleBars = new Node();
    titleBars->position = texts.title->position;
    animator.addBarPair(titleBars, -0.012f, 0.12f);
    actions.push_back({group({texts.title, titleBars}), 0, 7, [this](double t) { title(t); }});
    actions.push_back({group({texts.demoFor}), cue::demoFor, 7, [this](double t) { demoFor(t); }});
    actions.push_back({group({texts.party}), cue::partyLine, 8, [this](double t) { party(t); }});

    // The cursors sit a quarter of the small text size above their label's baseline.
    const Vec4 cursorLift(0, 0.009375f, 0, 0);
    const Vec4 underlineDrop(0, -0.01f, 0, 0);
    const auto labelActions = [&](Node* label, double cursorStart, double cursorEnd, float glide,
                                  float width, double delay) {
        Node* cursor = new Node();
        cursor->rotation.z = halfPiF;
        cursor->position = label->position + cursorLift;
        const Vec4 base = cursor->position;
        actions.push_back({cursor, cursorStart, cursorEnd, [this, cursor, base, glide](double t) {
                               animator.animateCursor(cursor, base, Vec4(glide, 0, 0, 0), t);
                           }});
        Node* underline = new Node();
        underline->object = animator.createBar();
        underline->position = label->position + underlineDrop;
        return std::make_pair(underline, [this, label, underline, width, delay](double t) {
            underlinedLabel(label, underline->object, width, delay, t);
        });
    };

    auto music = labelActions(texts.musicLabel, 6.9, 10, 0.32f, 0.27f, 0.75);
    actions.push_back({group({texts.musicLabel, music.first}), 7.9, forever, music.second});
    actions.push_back(
        {group({texts.musicNameA}), cue::musicNames, forever, [this](double t) { musicNameA(t); }});
    actions.push_back(
        {group({texts.musicNameB}), cue::musicNames, forever, [this](double t) { musicNameB(t); }});
    auto code = labelActions(texts.codeLabel, 10, forever, 0.27f, 0.22f, 0.5);
    actions.push_back({group({texts.codeLabel, code.first}), 11, forever, code.second});
    actions.push_back(
        {group({texts.codeName}), cue::codeName, forever, [this](double t) { codeName(t); }});
}

bool CreditTextScene::update(double time) {
    if (startTime < 0) startTime = time;
    const double s = time - startTime;
    Node* root = sceneView.root;
    root->children.clear();
    for (TimedAction& a : actions) {
        if (a.start <= s && s <= a.end) {
            root->children.push_back(a.node);
            a.action(s - a.start);
        }
    }
    return false;
}

void CreditTextScene::title(double t) {
    const double bars = t - 0.75;
    if (Phase::running(bars, 0.5))
        animator.growBars(titleBars, 0.85f, 0.5, bars);
    else if (Phase::settling(bars, 0.5))
        animator.growBars(titleBars, 0.85f, 0.5, 0.5);

    const double letters = t - Cues::credits::titleLetters;
    const int n = glyphCount(texts.title);
    if (Phase::running(letters, 1.5) && n >= 1) {
        const double gap = 1.125 / n;
        for (int i = 0; i < n && i * gap <= letters; ++i)
            animator.spinInLetter(glyph(texts.title, i), 0.375, letters - i * gap);
    }

    const double out = t - 3.68;
    if (Phase::running(out, 1)) animator.shrinkBars(titleBars, 0.85f, 1, out);
}

void CreditTextScene::demoFor(double t) {
    Node* text = texts.demoFor;
    const int n = glyphCount(text);
    if (Phase::running(t, 1.242)) {
        for (int i = 0; i < n && i * 0.0621 <= t; ++i) {
            const double level = std::min(1.0, (t - i * 0.0621) / 0.3105);
            CreditAnimator::setAlpha(glyph(text, i)->object, static_cast<float>(level) * visible);
        }
    }
    if (Phase::running(t, 10)) {
        const double spread = 1 + easeInExpo(10, 10, t);
        for (int i = 0; i < n; ++i)
            glyph(text, i)->position.x = static_cast<float>(demoForRest[i].x * spread);
    }
}

void CreditTextScene::spreadFromFirst(Node* text, const std::vector<Vec4>& rest, double t) {
    const double q = 1 - std::pow(2.0, -10 * t);
    const Vec4& r0 = rest[0];
    for (int i = 0; i < glyphCount(text); ++i) {
        const Vec4& r = rest[i];
        glyph(text, i)->position = Vec4(static_cast<float>(r0.x + q * (r.x - r0.x)),
                                        static_cast<float>(r0.y + q * (r.y - r0.y)),
                                        static_cast<float>(r0.z + q * (r.z - r0.z)), r0.w);
    }
}

void CreditTextScene::party(double t) {
    Node* text = texts.party;
    if (Phase::running(t, 2.5)) animator.focusLetter(glyph(text, 0), 2.5, t);
    const double appear = t - 1.5;
    if (Phase::running(appear, 0.25))
        setGlyphAlphas(text, 1, static_cast<float>(4 * appear) * visible);
    else if (Phase::settling(appear, 0.25))
        setGlyphAlphas(text, 0, visible);
    const double spread = t - 1.75;
    if (Phase::running(spread, 1)) spreadFromFirst(text, partyRest, spread);
}

void CreditTextScene::underlinedLabel(Node* text, Object* underline, float width, double delay,
                                      double t) {
    if (Phase::running(t, 0.5))
        setBar(underline, 0, static_cast<float>(easeInOutExpo(width, 0.5, t)), 0.002f);
    else if (Phase::settling(t, 0.5))
        setBar(underline, 0, width, 0.002f);
    const double letters = t - delay;
    if (Phase::running(letters, 1)) {
        for (int i = 0; i < glyphCount(text) && i * 0.05 <= letters; ++i)
            animator.spinInLetter(glyph(text, i), 0.25, letters - i * 0.05);
    }
}

void CreditTextScene::musicNameA(double t) {
    Node* text = texts.musicNameA;
    const int n = glyphCount(text);
    if (Phase::running(t, 2.75)) animator.focusLetter(glyph(text, 0), 2.75, t);
    const double slides = t - 1.85;
    if (Phase::running(slides, 2.15) && n > 1) {
        const double gap = 2.15 / (n - 1) - 0.25;
        for (int i = 1; i < n; ++i) {
            const double delay = (i - 1) * gap;
            if (delay > slides) break;
            animator.slideInLetter(glyph(text, i), i % 2 == 1 ? fromBelow : fromAbove, 0.25,
                                   slides - delay);
        }
    }
}

void CreditTextScene::musicNameB(double t) {
    Node* text = texts.musicNameB;
    if (Phase::running(t, 0.75)) animator.ringRevealLetter(glyph(text, 2), 0.75, t);
    const double slides = t - 0.75;
    if (Phase::running(slides, 1.5)) {
        const int order[5] = {3, 1, 4, 0, 5};
        for (int i = 0; i < 5 && i * 0.125 <= slides; ++i) {
            const int k = order[i];
            animator.slideInLetter(glyph(text, k), k % 2 == 1 ? fromBelow : fromAbove, 0.25,
                                   slides - i * 0.125);
        }
    }
}

void CreditTextScene::codeName(double t) {
    Node* text = texts.codeName;
    if (Phase::running(t, 2.75)) animator.focusLetter(glyph(text, 0), 2.75, t);
    const double appear = t - 1.25;
    if (Phase::running(appear, 1))
        setGlyphAlphas(text, 1, static_cast<float>(appear) * visible);
    else if (Phase::settling(appear, 1))
        setGlyphAlphas(text, 0, visible);
    const double spread = t - 1.5;
    if (Phase::running(spread, 1)) spreadFromFirst(text, codeNameRest, spread);
}
