#pragma once
// Root of the part geometry objects. A consumer makes one on the stack or as a member, binds it
// to one model object (Init or Create), asks it for outlines, point paths or faces, and destroys
// it. A bound object refers into the model, which must outlive the binding and stay unchanged
// while the object is queried; it never copies or frees the model. Nothing of it is stored.

class KIObject {
public:
    KIObject() = default;
    KIObject(const KIObject&) = default;
    KIObject& operator=(const KIObject&) = default;
    virtual ~KIObject() = default;
};
