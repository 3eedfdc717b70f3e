#pragma once
// The drawing data classes of the railings of stairs and of spiral stairs. They hold no data:
// the railing views are built by the stair's drawing data; the document keeps one of each.

#include "parts/IDObject.h"

class IDBanisterData : public IDObject {};
class IDSpiralBanisterData : public IDObject {};
