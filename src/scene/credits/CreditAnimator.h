#pragma once

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

class SceneStore;
struct Node;
struct Object;

// The small pieces of typographic motion the credits are made of: blinking cursors,
// growing and shrinking bars, letters that spin or slide into place, arrows that close in
// on a letter, and a ring that reveals one. The pieces a motion needs are built with the
// credits (the add and create operations below, into the scene's store); every motion then
// takes the time t of its own animation and writes only vertex alphas, node positions and
// rotations, and bar or ring vertices. Their timing follows Phase.
class CreditAnimator {
public:
    static constexpr float visible = 0.9f;  // the alpha of anything fully shown

    explicit CreditAnimator(int flatMaterialId);

    // A 4-vertex quad drawing nothing until setBar gives it a size.
    Object createBar() const;
    // A 128-vertex strip drawing nothing until setArcStrip gives it a shape.
    Object createArcStrip() const;
    // A small triangle pointing along +y, hidden, for animateCursor.
    Object createCursor() const;
    // Appends the upper bar (at y + gap, child 0) and the lower bar (at y, child 1).
    void addBarPair(SceneStore& store, Node* group, float y, float gap) const;
    // Gives the glyph, as its first child, the group of four arrows focusLetter moves.
    void addArrows(SceneStore& store, Node* glyph) const;
    // Moves the glyph's letter to a child of its own (child 0, turned away) and adds the
    // ring (child 1) and the dashed ring (child 2) that ringRevealLetter shows.
    void addRing(SceneStore& store, Node* glyph) const;

    static void setAlpha(Object* object, float alpha);
    // Sets the alpha of every direct child's object to level * 0.9.
    static void setChildrenAlpha(Node* node, float level);
    // The blink count of a blinking phase of length L at time x: 0, 1, 2, ... ever faster.
    static int blinkCount(double length, double x);

    // The cursor blinks in (1 s), glides from `base` by `move` (0.5 s), blinks out (1 s).
    void animateCursor(Node* cursor, const Vec4& base, const Vec4& move, double t) const;
    // The lower bar of `group` grows rightwards to `length`, the upper one a fifth later.
    void growBars(Node* group, float length, double duration, double t) const;
    // Both bars' left ends run right until a tenth is left, then the bars flicker out.
    void shrinkBars(Node* group, float length, double duration, double t) const;
    // The letter swings into its rest place `rest` from below right while fading in.
    void spinInLetter(Node* glyph, const Vec4& rest, double duration, double t) const;
    // The letter slides into its rest place from rest + offset while fading in.
    void slideInLetter(Node* glyph, const Vec4& rest, const Vec4& offset, double duration,
                       double t) const;
    // Four arrows blink in, close in, turn a quarter with the letter fading in, move back
    // out and blink out (addArrows first).
    void focusLetter(Node* glyph, double duration, double t) const;
    // A ring grows around the letter, the letter turns in, the ring fades (addRing first).
    void ringRevealLetter(Node* glyph, double duration, double t) const;

    int flatMaterialId;
    float baseSize = 0.15f;
    float arrowDistance = 0.075f;
    Vec4 arrowOffsets[4];
    Mat4 arrowFrames[4];
    float barHeight = 0.004f;

private:
    void initArrowFrames();
    // Shows the letter at its rest place once an entry animation is over; false before.
    static bool settleLetter(Node* glyph, const Vec4& rest, double duration, double t);
    void placeArrows(Node* group, float k) const;
};
