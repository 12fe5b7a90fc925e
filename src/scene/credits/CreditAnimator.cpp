/*
 * Builds the credit-screen pieces as nodes and objects in a SceneStore, all transparent in one
 * flat material, and animates them. Each animate method reaches parts by child index, so it needs
 * the matching add or create step first: a bar pair as [upper, lower], a ring glyph as [letter,
 * ring, dashes], arrows as the glyph's first child. Each takes local time t, splits it into
 * back-to-back phases tested with Phase::running and Phase::settling, and can be called with any
 * t.
 */
#include "scene/credits/CreditAnimator.h"

#include <cmath>

#include "matrix/Angles.h"
#include "matrix/Easing.h"
#include "object/Node.h"
#include "object/Object.h"
#include "object/ObjectFactory.h"
#include "object/SceneStore.h"
#include "scene/Phase.h"

namespace {

// Cursor timing in seconds: blink in, glide, then blink out for cursorBlink again, 2.5 s in all.
constexpr double cursorBlink = 1;
constexpr double cursorGlide = 0.5;
constexpr double arrowMove = 0.25;

Object flatObject(Object object, int materialId) {
    object.opaque = false;
    object.materialId = materialId;
    return object;
}

bool even(int n) { return n % 2 == 0; }

}  // namespace

CreditAnimator::CreditAnimator(int flatMaterialId) : flatMaterialId(flatMaterialId) {
    // Arrow offsets and frames are filled once here, before addArrows or placeArrows reads them.
    initArrowFrames();
}

Object CreditAnimator::createBar() const {
    return flatObject(createQuad(0, 0, 0, 0, Vec4(1, 1, 1, visible)), flatMaterialId);
}

Object CreditAnimator::createArcStrip() const {
    return flatObject(createStrip(Vec4(1, 1, 1, visible)), flatMaterialId);
}

Object CreditAnimator::createCursor() const {
    Object cursor = flatObject(createTriangle(0.05f, 0.05f), flatMaterialId);
    setAlpha(&cursor, 0);
    return cursor;
}

// children[0] must be the upper bar, gap above the lower one at y: growBars and shrinkBars rely on
// it.
void CreditAnimator::addBarPair(SceneStore& store, Node* group, float y, float gap) const {
    Node* upper = store.node();
    upper->object = store.object(createBar());
    upper->position = Vec4(0, y + gap, 0, 1);
    Node* lower = store.node();
    lower->object = store.object(createBar());
    lower->position = Vec4(0, y, 0, 1);
    group->children.push_back(upper);
    group->children.push_back(lower);
}

void CreditAnimator::addArrows(SceneStore& store, Node* glyph) const {
    const float size = static_cast<float>(baseSize * 0.175);
    Object arrow = flatObject(createTriangle(size, size), flatMaterialId);
    arrow.transform(Mat4::rotationZ(piF));
    // The four arrow nodes share this one object; each node's frame turns it.
    Object* shared = store.object(std::move(arrow));
    Node* group = store.node();
    for (int k = 0; k < 4; ++k) {
        Node* node = store.node();
        node->object = shared;
        node->position = arrowOffsets[k];
        node->orientation = arrowFrames[k];
        group->children.push_back(node);
    }
    glyph->children.push_back(group);
}

void CreditAnimator::addRing(SceneStore& store, Node* glyph) const {
    Node* letter = store.node();
    // The letter's object moves to a child turned a quarter turn, which ringRevealLetter turns
    // back to 0; the new children replace any the glyph had.
    letter->object = glyph->object;
    letter->rotation.z = halfPiF;
    glyph->object = nullptr;
    Node* ring = store.node();
    ring->object = store.object(createArcStrip());
    // A thinner dashed ring inside the first that flickers while the letter turns in.
    Node* dashes = store.node();
    dashes->rotation.z = halfPiF;
    dashes->object = store.object(createArcStrip());
    setArcStrip(*dashes->object, twoPiF, baseSize * 0.5f * 0.85f, 0.005f);
    setAlpha(dashes->object, 0);
    glyph->children = {letter, ring, dashes};
}

void CreditAnimator::initArrowFrames() {
    // Arrow k is the upward offset turned through angles[k], its frame turned with it.
    const float angles[4] = {0, halfPiF, piF, threeHalfPiF};
    arrowOffsets[0] = Vec4(0, arrowDistance, 0, 1);
    arrowFrames[0] = Mat4::identity();
    for (int k = 1; k < 4; ++k) {
        arrowFrames[k] = Mat4::rotationZ(angles[k]);
        arrowOffsets[k] = arrowFrames[k].transform(arrowOffsets[0]);
    }
}

void CreditAnimator::setAlpha(Object* object, float alpha) { object->setAllAlphas(alpha); }

void CreditAnimator::setChildrenAlpha(Node* node, float level) {
    for (Node* child : node->children)
        if (child->object != nullptr) setAlpha(child->object, level * visible);
}

int CreditAnimator::blinkCount(double length, double x) {
    // Blinks counted at up to 10 a second under an ease-out, approaching length * 5 at x = length.
    // With length 1 and x = 0.1, (1 - 2^-1) * 5 = 2.5 gives 2.
    return static_cast<int>((1 - std::pow(2.0, -10 * x / length)) * length * 0.5 * 10);
}

void CreditAnimator::animateCursor(Node* node, const Vec4& base, const Vec4& move, double t) const {
    Object* cursor = node->object;
    // Even counts show the cursor while it blinks in; the blink out below inverts the parity and
    // ends hidden.
    if (Phase::running(t, cursorBlink))
        setAlpha(cursor, even(blinkCount(cursorBlink, t)) ? visible : 0);
    else if (Phase::settling(t, cursorBlink))
        setAlpha(cursor, visible);

    const double glide = t - cursorBlink;
    // The cursor eases from base to base + move, keeping base.w.
    if (Phase::running(glide, cursorGlide)) {
        const float c = static_cast<float>(easeInOutExpo(1, cursorGlide, glide));
        node->position =
            Vec4(base.x + c * move.x, base.y + c * move.y, base.z + c * move.z, base.w);
    }

    const double out = t - cursorBlink - cursorGlide;
    if (Phase::running(out, cursorBlink))
        setAlpha(cursor, even(blinkCount(cursorBlink, out)) ? 0 : visible);
    else if (Phase::settling(out, cursorBlink))
        setAlpha(cursor, 0);
}

void CreditAnimator::growBars(Node* group, float length, double duration, double t) const {
    // The upper bar starts a fifth of duration after the lower and both grow for the other four
    // fifths: with duration 1, lower over 0 to 0.8 s, upper over 0.2 to 1 s.
    const float delay = static_cast<float>(duration * 0.2);
    const double growth = duration - delay;
    Object* upper = group->children[0]->object;
    Object* lower = group->children[1]->object;
    const auto grow = [&](Object* bar, double x) {
        if (Phase::running(x, growth))
            setBar(*bar, 0, static_cast<float>(easeInOutExpo(length, growth, x)), barHeight);
        else if (Phase::settling(x, growth))
            setBar(*bar, 0, length, barHeight);
    };
    grow(lower, t);
    grow(upper, t - delay);
}

void CreditAnimator::shrinkBars(Node* group, float length, double duration, double t) const {
    const double half = duration * 0.5;
    const float cut = static_cast<float>(length * 0.1);
    // Both bars act alike: in the first half their start eases from 0 to 90 percent of length,
    // leaving a tenth, and in the second half they blink out.
    for (int child : {1, 0}) {
        Object* bar = group->children[child]->object;
        if (Phase::running(t, half))
            setBar(*bar, static_cast<float>(easeInOutExpo(length - cut, half, t)), length,
                   barHeight);
        else if (Phase::settling(t, half))
            setBar(*bar, length - cut, length, barHeight);
        const double u = t - half;
        if (Phase::running(u, half))
            setAlpha(bar, even(blinkCount(half, u)) ? 0 : visible);
        else if (Phase::settling(u, half))
            setAlpha(bar, 0);
    }
}

bool CreditAnimator::settleLetter(Node* glyph, const Vec4& rest, double duration, double t) {
    // True once the entrance is over, with the letter pinned fully visible at rest; callers then
    // finish their own fields and skip the easing.
    if (t <= duration) return false;
    setAlpha(glyph->object, visible);
    glyph->position = rest;
    return true;
}

void CreditAnimator::spinInLetter(Node* glyph, const Vec4& r, double duration, double t) const {
    if (settleLetter(glyph, r, duration, t)) {
        glyph->rotation.z = 0;
        return;
    }
    // Cubic ease-out from 0 to 1: at half time q = -0.5 gives p = 0.875.
    const double q = t / duration - 1;
    const double p = q * q * q + 1;
    const double away = 1 - p;
    setAlpha(glyph->object, static_cast<float>(p) * visible);
    // The remaining 1 - p scales the turn and the offset of half baseSize across and baseSize
    // down, so both reach zero at rest.
    glyph->rotation.z = static_cast<float>(away * 2.0734513);
    glyph->position = Vec4(static_cast<float>(r.x + away * 0.5 * baseSize),
                           static_cast<float>(r.y - away * baseSize), r.z, r.w);
}

void CreditAnimator::slideInLetter(Node* glyph, const Vec4& r, const Vec4& offset, double duration,
                                   double t) const {
    if (settleLetter(glyph, r, duration, t)) return;
    const double q = t / duration - 1;
    const double p = q * q * q + 1;
    setAlpha(glyph->object, static_cast<float>(p) * visible);
    const double away = 1 - p;
    glyph->position =
        Vec4(static_cast<float>(r.x + away * offset.x), static_cast<float>(r.y + away * offset.y),
             static_cast<float>(r.z + away * offset.z), r.w);
}

void CreditAnimator::placeArrows(Node* group, float k) const {
    for (int i = 0; i < 4; ++i) {
        const Vec4& o = arrowOffsets[i];
        group->children[i]->position = Vec4(k * o.x, k * o.y, k * o.z, o.w);
    }
}

void CreditAnimator::focusLetter(Node* glyph, double duration, double t) const {
    Node* group = glyph->children[0];
    // Blink in for (duration - 0.75) / 2, then move in, turn and move out for 0.25 s each, then
    // blink out as long as the blink in: duration 2 gives blink 0.625, ending at 2 s.
    const float blink = static_cast<float>((duration - 0.75) * 0.5);

    if (Phase::running(t, blink))
        setChildrenAlpha(group, even(blinkCount(blink, t)) ? 1 : 0);
    else if (Phase::settling(t, blink))
        setChildrenAlpha(group, 1);

    const double in = t - blink;
    if (Phase::running(in, arrowMove))
        placeArrows(group, static_cast<float>(1 - (1 - std::pow(2.0, -40 * in)) * 0.75));
    else if (Phase::settling(in, arrowMove))
        placeArrows(group, 0.25f);

    const double turn = t - (blink + 0.25);
    if (Phase::running(turn, arrowMove)) {
        // Over the 0.25 s turn, 4 * turn runs 0 to 1, turning the group a quarter turn as the
        // letter fades in.
        const double e = easeInOutCubic(1, 1, 4 * turn);
        group->rotation.z = static_cast<float>(e * halfPiF);
        setAlpha(glyph->object, static_cast<float>(e) * visible);
    }

    const double out = t - (blink + 0.5);
    if (Phase::running(out, arrowMove))
        placeArrows(group, static_cast<float>((1 - std::pow(2.0, -40 * out)) * 0.75 + 0.25));
    else if (Phase::settling(out, arrowMove))
        placeArrows(group, 1);

    const double hide = t - (blink + 0.75);
    if (Phase::running(hide, blink))
        setChildrenAlpha(group, even(blinkCount(blink, hide)) ? 0 : 1);
    else if (Phase::settling(hide, blink))
        setChildrenAlpha(group, 0);
}

void CreditAnimator::ringRevealLetter(Node* glyph, double duration, double t) const {
    Node* letter = glyph->children[0];
    Object* ring = glyph->children[1]->object;
    Node* dashes = glyph->children[2];
    const float radius = baseSize * 0.5f;
    // Three phases of 0.33 * duration: the ring grows, the letter turns in, the ring fades out.
    const double third = duration * 0.33;

    if (Phase::running(t, third))
        setArcStrip(*ring, twoPiF, static_cast<float>(easeInOutCubic(radius, third, t)), 0.01f);

    const double u = t - third;
    if (Phase::running(u, third)) {
        const double q = u / third - 1;
        letter->rotation.z = static_cast<float>(halfPiF - (q * q * q + 1) * halfPiF);
        setAlpha(letter->object, static_cast<float>(u / third) * visible);
        dashes->rotation.z = 0;
        Object* d = dashes->object;
        // Flickers at 30 per second: on odd thirtieths the dashes hide; otherwise vertices
        // alternate in runs of four between clear and the fading alpha.
        if (static_cast<int>(u * 30) % 2 == 1) {
            setAlpha(d, 0);
        } else {
            // The dashes fade as the letter appears.
            const float dash = static_cast<float>(1 - u / third) * visible;
            for (int i = 0; i < d->numVertices; ++i) d->colours[4 * i + 3] = i % 8 < 4 ? 0 : dash;
            d->changed(MeshArray::colours);
        }
    } else if (Phase::settling(u, third)) {
        letter->rotation.z = 0;
        setAlpha(dashes->object, 0);
    }

    const double v = t - 2 * third;
    if (Phase::running(v, third))
        setAlpha(ring, static_cast<float>(1 - v / third) * visible);
    else if (Phase::settling(v, third))
        setAlpha(ring, 0);
}
