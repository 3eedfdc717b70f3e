#pragma once
// One printer slot of the print views: the printer it names and the page set-up kept with it.
// The application holds three and keeps them in its settings ("PrDevName0" ...).
//
// This is the slot as far as the application shell needs it. Printing replaces Init with the
// real printer look-up and adds the page metrics, paper names, Refresh and Setup; until then
// Init finds no printer on the system.

#include <string>

class PrintDevice {
public:
    std::u16string m_device_name;
    std::u16string m_driver_name;
    std::u16string m_port_name;
    int m_paper_size = 9;  // A4
    int m_orientation = 0;
    int m_dmin = 0;
    // Margins in 1/100 mm.
    int m_margin_left = 1000;
    int m_margin_right = 1000;
    int m_margin_top = 1000;
    int m_margin_bottom = 1000;

    // Start-up, after the settings were read: a slot with a device name keeps what was read (0);
    // otherwise the system's default printer would be taken; with no printer the names are
    // emptied, the margins become 1000, paper 9, orientation and minimum distance 0 (-1).
    int Init();
    // A slot is stored only when it names a device and a driver.
    bool IsStored() const { return !m_device_name.empty() && !m_driver_name.empty(); }

private:
    int m_extra = 0;
};
