#pragma once

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"

struct Node;
struct Object;

// The small pieces of typographic motion the credits are made of: blinking cursors,
// growing and shrinking bars, letters that spin or slide into place, arrows that close in
// on a letter, and a ring that reveals one. Every operation takes the time t of its own
// animation and writes only vertex alphas, node positions and rotations, and bar or ring
// vertices; the few objects they need are made on their first call and kept in the node
// tree (a glyph's first child is its rest marker, arrow group or ring letter).
// Their timing follows Phase.
class CreditAnimator {
public:
    static constexpr float visible = 0.9f;  // the alpha of anything fully shown

    explicit CreditAnimator(int flatMaterialId);

    // A 4-vertex quad drawing nothing until setBar gives it a size.
    Object* createBar() const;
    // A 128-vertex strip drawing nothing until setArcStrip gives it a shape.
    Object* createArcStrip() const;
    // Appends the upper bar (at y + gap, child 0) and the lower bar (at y, child 1).
    void addBarPair(Node* group, float y, float gap) const;
    void initArrowFrames();

    static void setAlpha(Object* object, float alpha);
    // Sets the alpha of every direct child's object to level * 0.9.
    static void setChildrenAlpha(Node* node, float level);
    // The blink count of a blinking phase of length L at time x: 0, 1, 2, ... ever faster.
    static int blinkCount(double length, double x);

    // A triangle that blinks in (1 s), glides from `base` by `move` (0.5 s), blinks out (1 s).
    void animateCursor(Node* node, const Vec4& base, const Vec4& move, double t) const;
    // The lower bar of `group` grows rightwards to `length`, the upper one a fifth later.
    void growBars(Node* group, float length, double duration, double t) const;
    // Both bars' left ends run right until a tenth is left, then the bars flicker out.
    void shrinkBars(Node* group, float length, double duration, double t) const;
    // The letter swings into its rest place from below right while fading in.
    void spinInLetter(Node* glyph, double duration, double t) const;
    // The letter slides into its rest place from rest + offset while fading in.
    void slideInLetter(Node* glyph, const Vec4& offset, double duration, double t) const;
    // Four arrows blink in, close in, turn a quarter with the letter fading in, move back
    // out and blink out.
    void focusLetter(Node* glyph, double duration, double t) const;
    // A ring grows around the letter, the letter turns in, the ring fades.
    void ringRevealLetter(Node* glyph, double duration, double t) const;

    int flatMaterialId;
    float baseSize = 0.15f;
    float arrowDistance = 0.075f;
    Vec4 arrowOffsets[4];
    Mat4 arrowFrames[4];
    float barHeight = 0.004f;

private:
    // The rest position of a letter moved by spinInLetter or slideInLetter.
    static Vec4 restPosition(Node* glyph);
    // Shows the letter at its rest place once an entry animation is over; false before.
    static bool settleLetter(Node* glyph, const Vec4& rest, double duration, double t);
    void placeArrows(Node* group, float k) const;
};
