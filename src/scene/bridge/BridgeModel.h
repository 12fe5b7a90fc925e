#pragma once

// The bridge as the mesh generator (tools/bridge) models it and the closing scene shows it:
// the measures both rely on, in the demo's world units.
namespace BridgeModel {

// The deck runs along z, centred on x = centreX, its top deckTop above the water at y = 0:
// where the scene lays its road strip, as long as the deck.
constexpr float centreX = 0.1f;
constexpr float deckTop = 1.045f;
constexpr float deckLength = 22.5f;

// The mesh file is written this many times larger; the scene scales it back.
constexpr float fileScale = 4;

// How far apart the scene strings its points along the mesh's edges, and with the
// low-quality option. The generator cuts long members into pieces that hold a whole number
// of points at both, so the dotted lines stay even.
constexpr float pointSpacing = 0.05f;
constexpr float lowQualitySpacing = 0.075f;

}  // namespace BridgeModel
