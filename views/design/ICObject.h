#pragma once
// The common base of the drawers of the design view and of the print, export and 3D renderers.
// It has nothing of its own; each drawer holds a pointer to the view's drawing surface.

class ICObject {
public:
    virtual ~ICObject() = default;
};
