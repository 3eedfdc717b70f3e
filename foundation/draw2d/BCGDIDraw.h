#pragma once
// The surface of the interactive design view: everything of BCGDI, nothing more.

#include "foundation/draw2d/BCGDI.h"

class BCGDIDraw : public BCGDI {
public:
    BCGDIDraw() = default;
    ~BCGDIDraw() override = default;
};
