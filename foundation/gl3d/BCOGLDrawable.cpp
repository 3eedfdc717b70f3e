/*
 * Keeps one process-wide pointer to the drawable whose context was last reported current, and
 * clears it when that drawable is destroyed.
 */
#include "foundation/gl3d/BCOGLDrawable.h"

namespace {
BCOGLDrawable* s_current = nullptr;
}

BCOGLDrawable::~BCOGLDrawable()
{
    // Clearing it here keeps GetCurrent from returning a destroyed drawable.
    if (s_current == this)
        s_current = nullptr;
}

BCOGLDrawable* BCOGLDrawable::GetCurrent() { return s_current; }

void BCOGLDrawable::NoteCurrent(BCOGLDrawable* drawable) { s_current = drawable; }
