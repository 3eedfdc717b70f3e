#pragma once
// A site for the control without a window: it paints on request into an image, composes the
// overlay over it, holds the capture flag and writes down what was asked of it.

#include "foundation/draw2d/KCGraphics.h"
#include "platform/KCComponent.h"
#include "platform/KCWindowless.h"

#include <string>
#include <vector>

namespace kctest {

class FakeSite : public KCControlSite {
    KCWindowlessControl& m_control;
    int m_width;
    int m_height;

public:
    FakeSite(KCWindowlessControl& control, int width, int height)
        : m_control(control), m_width(width), m_height(height), picture(width, height), shown(width, height)
    {
        control.SetSite(this);
        control.SetSize(width, height);
    }
    ~FakeSite() { m_control.SetSite(nullptr); }

    void InvalidateControl(bool repaint_picture) override
    {
        if (repaint_picture) {
            ++paints;
            picture.Graphics().Clear(0xFFFFFFFF);
            m_control.Draw(picture.Graphics().Cairo(), KCRect{0, 0, m_width, m_height});
        } else {
            ++overlays;
        }
        Compose();
    }
    void SetCapture(bool on) override
    {
        capture = on;
        log.push_back(on ? "capture" : "release");
    }
    bool HasCapture() const override { return capture; }

    // What the window shows: the kept picture with the overlay.
    void Compose()
    {
        cairo_t* cr = shown.Graphics().Cairo();
        cairo_save(cr);
        cairo_set_source_surface(cr, picture.Surface(), 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
        m_control.DrawOverlay(cr, KCRect{0, 0, m_width, m_height});
    }

    bool capture = false;
    int paints = 0;
    int overlays = 0;
    std::vector<std::string> log;
    KCRasterImage picture;
    KCRasterImage shown;
};

// Collects a control's events as text: "MouseUp(1,0,7,-1)".
struct EventLog {
    std::vector<std::string> events;
    int cookie = 0;
    void Attach(KCDispatch& object)
    {
        object.Subscribe(
            [this, &object](int id, std::span<const KCVariant> args) {
                const KCInterfaceInfo* info = object.EventInfo();
                std::string name = std::to_string(id);
                for (const KCMemberInfo& m : info->members)
                    if (m.id == id)
                        name = m.name;
                name += '(';
                for (std::size_t i = 0; i < args.size(); ++i) {
                    if (i)
                        name += ',';
                    name += std::to_string(args[i].type == KCVarType::ShortArray ? args[i].shorts[0] : args[i].integer);
                }
                events.push_back(name + ')');
            },
            &cookie);
    }
    // The events other than MouseMove.
    std::vector<std::string> Clicks() const
    {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("MouseMove", 0) != 0)
                out.push_back(e);
        return out;
    }
};

}  // namespace kctest
