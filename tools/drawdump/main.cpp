// drawdump: the floor plan of a default or loaded stair as text, SVG or PNG.
//
//   drawdump [--kind 1000|2000|3000] [--flights 1..3] [--wlines 1..3] [--type T] [--walls 0|1]
//            [--dir 1|-1] [--landing L] [--fill F] [--file project.kc6]
//            [--scale n] [--plan 0|1|2] [--options 567] [--no-railing] [--no-centre]
//            [--format text|svg|png] [--px-per-mm 4] [--out path]
//            [--view plan|steps|banisterparts|partslist|partslist2|stringers|export|banistersides]
//            [--export-flags 31] [--page k]
//
// --view export builds the export drawing of the groups in --export-flags (1 floor plan,
// 2 steps, 4 stringers and beams, 8 railing sides, 16 railing parts); --page picks the page
// rendered.
//
// Without --file the document's default stair of the kind and layout is drawn. --options
// names the plan options that are on (5 plan dimensions, 6 walking area or side lines, 7
// construction dimensions; "-" none). Text goes to the standard output unless --out is given.
// --view builds a print view of the parts model instead of the floor plan; --page picks the
// page written (the page count goes to the standard error).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/drawdump/DDPlan.h"
#include "tools/drawdump/DDStairs.h"
#include "tools/drawdump/DDViews.h"

namespace {

int Usage()
{
    std::fputs("usage: drawdump [--kind K] [--flights N] [--wlines N] [--type T] [--walls 0|1] [--dir 1|-1]\n"
               "                [--landing L] [--fill F] [--file project.kc6] [--scale n] [--plan 0|1|2] [--options 567]\n"
               "                [--no-railing] [--no-centre] [--format text|svg|png] [--px-per-mm 4] [--out path]\n"
               "                [--view plan|steps|banisterparts|partslist|partslist2|stringers|export|banistersides]\n"
               "                [--export-flags F] [--page k]\n",
               stderr);
    return 2;
}

bool ToInt(const char* s, int& v)
{
    char* end = nullptr;
    const long x = std::strtol(s, &end, 10);
    if (!end || *end || end == s || x < -1000000 || x > 1000000)
        return false;
    v = static_cast<int>(x);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    drawdump::StairChoice choice;
    drawdump::PlanOptions options;
    std::string file, format = "text", out;
    double px_per_mm = 4.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        auto number = [&](int& target) {
            if (!v || !ToInt(v, target))
                return false;
            ++i;
            return true;
        };
        bool ok = true;
        if (a == "--kind")
            ok = number(choice.kind);
        else if (a == "--flights")
            ok = number(choice.flights);
        else if (a == "--wlines")
            ok = number(choice.wlines);
        else if (a == "--type")
            ok = number(choice.type);
        else if (a == "--walls")
            ok = number(choice.walls);
        else if (a == "--dir")
            ok = number(choice.dir);
        else if (a == "--landing")
            ok = number(choice.landing);
        else if (a == "--fill")
            ok = number(choice.fill) && choice.fill >= 0;
        else if (a == "--scale")
            ok = number(options.scale) && options.scale >= 1;
        else if (a == "--plan")
            ok = number(options.plan_type);
        else if (a == "--page")
            ok = number(options.page) && options.page >= 0;
        else if (a == "--view" && v)
            ok = (options.view = drawdump::DDViewByName(argv[++i])) >= 0;
        else if (a == "--export-flags")
            ok = number(options.export_flags);
        else if (a == "--no-railing")
            options.railing = 0;
        else if (a == "--no-centre")
            options.centre = 0;
        else if ((a == "--file" || a == "--format" || a == "--out" || a == "--options" || a == "--px-per-mm") && v) {
            ++i;
            if (a == "--file")
                file = v;
            else if (a == "--format")
                format = v;
            else if (a == "--out")
                out = v;
            else if (a == "--px-per-mm")
                ok = (px_per_mm = std::atof(v)) > 0.0 && px_per_mm <= 40.0;
            else {
                const std::string o = v;
                options.option5 = o.find('5') != std::string::npos;
                options.option6 = o.find('6') != std::string::npos;
                options.option7 = o.find('7') != std::string::npos;
            }
        } else {
            ok = false;
        }
        if (!ok)
            return Usage();
    }
    if (format != "text" && format != "svg" && format != "png")
        return Usage();
    if (format != "text" && out.empty()) {
        std::fputs("drawdump: --out is needed for SVG and PNG\n", stderr);
        return 2;
    }

    drawdump::Stairs stairs;
    std::string error;
    if (!(file.empty() ? stairs.MakeDefault(choice, error) : stairs.Load(file, error))) {
        std::fprintf(stderr, "drawdump: %s\n", error.c_str());
        return 1;
    }
    drawdump::Plan plan;
    const int pages = plan.Build(stairs, options);
    if (options.view != 0)
        std::fprintf(stderr, "drawdump: %d pages\n", pages);
    if (format == "text") {
        const std::string text = plan.Text(options.page);
        if (out.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        std::ofstream f(out, std::ios::binary);
        f << text;
        if (!f) {
            std::fprintf(stderr, "drawdump: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }
    const int done = format == "svg" ? plan.WriteSvg(out, px_per_mm, error) : plan.WritePng(out, px_per_mm, error);
    if (!done) {
        std::fprintf(stderr, "drawdump: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
