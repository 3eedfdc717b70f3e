#pragma once
// Root of the print and export data: the record list, the parts model and the drawing data of
// every stair kind derive from it. Its only virtual operation is the destructor.

class IDObject {
public:
    IDObject() = default;
    IDObject(const IDObject&) = default;
    IDObject& operator=(const IDObject&) = default;
    virtual ~IDObject() = default;
};
