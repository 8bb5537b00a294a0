#pragma once

#include <QString>

// The four peer windows between which the user moves with the navigation bar. One of them is
// shown at a time.
enum class PeerWindow { Status, Records, Messages, Events };
