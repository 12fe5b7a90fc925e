#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "gl/GLMaterial.h"
#include "gl/MaterialRegistry.h"
#include "object/Node.h"
#include "object/NodeGroup.h"
#include "object/Object.h"
#include "scene/CreditTextScene.h"
#include "scene/credits/CreditAnimator.h"
#include "support/CapturedStdout.h"
#include "support/RenderFixture.h"
#include "util/DemoClock.h"

namespace {

// A letter is what samples a glyph's texture; the cursors, bars, arrows and rings drawn
// around the letters are flat, untextured.
bool isLetter(const MaterialRegistry& materials, const Object* object) {
    return object && materials.get(object->materialId)->numTextures > 0;
}

// One letter alone, as the credits' frame now places it: copies of the group that
// attaches its line, the line, and the glyph's subtree with only the letters among its
// objects. `look` is all that makes it brighter or dimmer: the turns and orientations on
// the way and every vertex alpha, but not where it stands.
struct LetterAlone {
    const MaterialRegistry& materials;
    std::deque<Node> copies;
    Node* root = nullptr;
    std::vector<float> look;

    LetterAlone(const MaterialRegistry& materials, const Node& group, const Node& line,
                const Node& glyph)
        : materials(materials) {
        root = copy(group);
        Node* lineCopy = copy(line);
        root->children = {lineCopy};
        lineCopy->children = {copyTree(glyph)};
    }

    Node* copy(const Node& from) {
        Node& node = copies.emplace_back(from);
        look.insert(look.end(), {node.rotation.x, node.rotation.y, node.rotation.z});
        look.insert(look.end(), node.orientation.m, node.orientation.m + 16);
        return &node;
    }

    Node* copyTree(const Node& from) {
        Node* node = copy(from);
        if (!isLetter(materials, node->object)) node->object = nullptr;
        if (node->object)
            for (int v = 0; v < node->object->numVertices; ++v)
                look.push_back(node->object->colour(v).w);
        look.push_back(-1);  // where a subtree's letters end
        for (Node*& child : node->children) child = copyTree(*child);
        return node;
    }
};

class CreditLetters : public RenderFixture {
protected:
    CreditLetters() : RenderFixture(640, 360) {}

    void SetUp() override {
        RenderFixture::SetUp();
        credits = quietly([&] { return std::make_unique<CreditTextScene>(renderer->materials()); });
    }

    // The brightest pixel of the letter drawn alone with the credits' camera.
    int brightness(const LetterAlone& letter) {
        SceneView view = credits->view();
        view.root = letter.root;
        const Image image = render(view);
        int brightest = 0;
        for (int i = 0; i < image.width * image.height; ++i)
            brightest = std::max<int>(brightest, image.rgba[4 * i + 1]);
        return brightest;
    }

    std::unique_ptr<CreditTextScene> credits;
};

// Every letter of the credits, frame by frame as the demo plays them from their first
// frame to the cut to white, through its fade-in (spun in, slid in, faded, turned in by
// the arrows or the ring) and after it: drawn alone, never brighter than a fully shown
// letter, white at the shown alpha over black; and in the end shown. Letters stacked on
// one another add up on screen by design, which is why each one is drawn alone.
TEST_F(CreditLetters, NoLetterIsEverBrighterThanFullyShown) {
    const int fullyShown = static_cast<int>(std::lround(CreditAnimator::visible * 255));
    const CreditTexts& texts = credits->lines();
    const struct {
        const char* name;
        const NodeGroup* text;
    } lines[] = {{"title", &texts.title},
                 {"demo for", &texts.demoFor},
                 {"party", &texts.party},
                 {"music label", &texts.musicLabel},
                 {"music name A", &texts.musicNameA},
                 {"music name B", &texts.musicNameB},
                 {"code label", &texts.codeLabel},
                 {"code name", &texts.codeName}};
    struct Seen {
        std::vector<float> look;  // when it was last drawn
        int brightness = 0;       // then
        int brightest = 0;
        double at = 0;  // when it was at its brightest
    };
    std::map<const Node*, Seen> seen;
    constexpr double cutToWhite = 15.8;  // local time
    for (int frame = 0; frame * DemoClock::framePeriod < cutToWhite; ++frame) {
        const double t = frame * DemoClock::framePeriod;
        credits->update(t);
        for (const Node* group : credits->view().root->children) {
            for (const auto& line : lines) {
                const Node& text = line.text->node;
                if (group->children.empty() || group->children[0] != &text) continue;
                for (const Node* glyph : text.children) {
                    const LetterAlone letter(renderer->materials(), *group, text, *glyph);
                    Seen& s = seen[glyph];
                    // A letter that has only moved is drawn as bright as before.
                    if (letter.look != s.look) {
                        s.look = letter.look;
                        s.brightness = brightness(letter);
                    }
                    if (s.brightness > s.brightest) {
                        s.brightest = s.brightness;
                        s.at = t;
                    }
                }
            }
        }
    }

    for (const auto& line : lines) {
        for (int i = 0; i < line.text->size(); ++i) {
            const Seen& s = seen[line.text->child(i)];
            EXPECT_LE(s.brightest, fullyShown + levelRounding)
                << line.name << ", letter " << i << ", at local time " << s.at;
            // The ring's letter keeps the alpha of its last turning frame, a little short
            // of the full one.
            EXPECT_GE(s.brightness, 0.9 * fullyShown) << line.name << ", letter " << i;
        }
    }
}

}  // namespace
