#pragma once
// Root of the drawing classes (the design view's drawers, the 3D model of the stair, the print
// pages, the block renderers): they hold no geometry of their own and draw a model handed to
// them. Its one virtual operation is the destructor.

class ICObject {
public:
    ICObject() = default;
    ICObject(const ICObject&) = default;
    ICObject& operator=(const ICObject&) = default;
    virtual ~ICObject() = default;
};
