#pragma once

// The edge-blending sides as the wire numbers them. Records index their
// sides by these numbers, requests carry them, and the adjustment data file
// names them by word (docs/store.md).
namespace EdgeSide {

enum Number : int { Top = 0, Bottom = 1, Right = 2, Left = 3 };
constexpr int Count = 4;

} // namespace EdgeSide
