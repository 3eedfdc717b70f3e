#include "app/core/PrintDevice.h"

int PrintDevice::Init()
{
    m_extra = 0;
    if (!m_device_name.empty())
        return 0;
    // No printer look-up yet: the system counts as having no printer.
    m_device_name.clear();
    m_driver_name.clear();
    m_port_name.clear();
    m_margin_left = m_margin_right = m_margin_top = m_margin_bottom = 1000;
    m_paper_size = 9;
    m_orientation = 0;
    m_dmin = 0;
    return -1;
}
