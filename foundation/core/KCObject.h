#pragma once

// Root of the stair and railing model classes.
class KCObject {
public:
    KCObject() = default;
    KCObject(const KCObject&) = default;
    KCObject& operator=(const KCObject&) = default;
    virtual ~KCObject() = default;
};
