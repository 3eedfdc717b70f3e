#pragma once
// A small steel-section catalogue for the profile browser's tests: a shipped file and a user
// file written into a fresh folder, with the lists the browser's cases need.
//
// Shipped: materials S235JR (7.85) and 1.4301 (7.9); rectangular hollow sections "EN 10210-2"
// (50x30x4, 60x40x4, 80x40x4, 60x60x4 as 4 of them); flats "EN 10058" (30x5, 40x5, 100x8);
// tubes "EN 10210-2" (42.4x3.2, 48.3x3.2); square bars in two lists "EN 10059" and "DIN 1014"
// (with the user's list three of that kind); round bars "EN 10060" (12); sheets "EN 10029"
// (15); grating steps "DIN 24531-1"; and a shipped list titled "user" of square hollow sections.
// User: a list "user" for every kind above, with a rectangular section 70x50x5.

#include <cstdio>
#include <filesystem>
#include <string>

#include "dialogs/railing/profiles/KDProfileList.h"
#include "foundation/core/KCText.h"
#include "model/ProfileRecord.h"
#include "tests/common/TestData.h"
#include "tests/dialogs/railing/profiles/ProfileFixture.h"

namespace browsertest {

namespace fs = std::filesystem;

inline std::string Section(const std::string& s0, const std::string& s1, std::initializer_list<double> d)
{
    std::string x = "<Profile><S0>" + s0 + "</S0><S1>" + s1 + "</S1>";
    int i = 0;
    for (double v : d) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "<D%d>%g</D%d>", i, v, i);
        x += buf;
        ++i;
    }
    return x + "</Profile>";
}

inline std::string List(int type, const std::string& title, const std::string& sections,
                        const std::string& name_long = "Profil", const std::string& description = "Norm")
{
    return "<List><Type>" + std::to_string(type) + "</Type><Title>" + title + "</Title><Description><de>" +
           description + "</de></Description><NameLong><de>" + name_long + "</de></NameLong><Profiles>" + sections +
           "</Profiles></List>";
}

inline std::string ShippedText()
{
    std::string lists;
    lists += List(1, "EN 10210-2",
                  Section("50x30x4", "RRO50X30X4", {50, 30, 4, 5.59}) + Section("60x40x4", "RRO60X40X4", {60, 40, 4, 7.19}) +
                      Section("80x40x4", "RRO80X40X4", {80, 40, 4, 8.79}) +
                      Section("60x60x4", "RRO60X60X4", {60, 60, 4, 8.79}),
                  "Rechteckiges Hohlprofil", "Warmgefertigte Hohlprofile");
    lists += List(3, "EN 10058",
                  Section("30x5", "FL30X5", {30, 5, 1.5}) + Section("40x5", "FL40X5", {40, 5, 2.0}) +
                      Section("100x8", "FL100X8", {100, 8, 8.0}),
                  "Flachstab", "Warmgewalzte Flachstäbe");
    lists += List(5, "EN 10210-2",
                  Section("42.4x3.2", "RO42.4X3.2", {42.4, 3.2, 3.94}) +
                      Section("48.3x3.2", "RO48.3X3.2", {48.3, 3.2, 4.53}),
                  "Kreisförmiges Hohlprofil");
    lists += List(6, "EN 10059", Section("20", "4KT20", {20, 4.0}));
    lists += List(6, "DIN 1014", Section("25", "4KT25", {25, 6.25}));
    lists += List(7, "EN 10060", Section("12", "RD12", {12, 1.13}));
    lists += List(10, "EN 10029", Section("15", "BL15", {15, 150}));
    lists += List(51, "DIN 24531-1",
                  Section("30-1000x305", "GIROSTU30-1000X305", {1000, 305, 30, 180, 70, 55, 35, 13, 12.4}),
                  "Gitterroststufe");
    lists += List(2, "user", Section("40x40x4", "QRO40X40X4", {40, 4, 5.59}), "Quadratisches Hohlprofil");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalogue><Materials>"
           "<Material><Title>S235JR</Title><ID>0</ID><Rho>7.85</Rho></Material>"
           "<Material><Title>1.4301</Title><ID>1</ID><Rho>7.9</Rho></Material>"
           "</Materials><Lists>" +
           lists + "</Lists></Catalogue>\n";
}

inline std::string UserText()
{
    std::string lists;
    lists += List(1, "user", Section("70x50x5", "RRO70X50X5", {70, 50, 5, 10.7}), "Rechteckiges Hohlprofil",
                  "Eigene Profile");
    for (int type : {2, 3, 5, 6, 7, 10, 51})
        lists += List(type, "user", "", "Eigene", "Eigene Profile");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalogue><Lists>" + lists + "</Lists></Catalogue>\n";
}

// The two files in a fresh folder named after the test.
struct Catalogue {
    explicit Catalogue(const std::string& name, const std::string& shipped_text = ShippedText(),
                       const std::string& user_text = UserText())
        : files(name, shipped_text, user_text)
    {
    }
    kdtest::CatalogueFiles files;
    fs::path Shipped() const { return files.shipped; }
    fs::path User() const { return files.user; }
};

inline ProfileRecord Record(int kind, const char16_t* size, const char16_t* standard, double h, double b, double t,
                            double area, double mass)
{
    ProfileRecord r;
    r.m_kind = kind;
    SetProfileText(r.m_size, size);
    SetProfileText(r.m_standard, standard);
    SetProfileText(r.m_material_name, u"S235JR");
    r.m_h = h;
    r.m_b = b;
    r.m_t = t;
    r.m_area = area;
    r.m_mass = mass;
    return r;
}

inline std::u16string Text(const char16_t (&field)[32])
{
    return std::u16string(field, KCTextLength(field, 32));
}

}  // namespace browsertest
