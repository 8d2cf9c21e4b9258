#pragma once

// The projectors' control port on the LAN: what a new or read record gets
// when it names none.
constexpr int kDefaultProjectorPort = 7142;
