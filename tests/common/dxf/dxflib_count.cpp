// Reads DXF files with libdxflib and prints, per file, how many entities of each kind it met
// (in blocks and entities alike):
//   FILE <path>
//   <KIND> <count>   for LINE POLYLINE VERTEX CIRCLE ARC TEXT DIMENSION INSERT BLOCK POINT
//   READ 1 | READ 0  whether the reader took the file
// A test program of the DXF read-back: a second reader besides ezdxf.

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class Counter : public DL_CreationAdapter {
public:
    std::map<std::string, int> counts;

    void addBlock(const DL_BlockData&) override { ++counts["BLOCK"]; }
    void addPoint(const DL_PointData&) override { ++counts["POINT"]; }
    void addLine(const DL_LineData&) override { ++counts["LINE"]; }
    void addArc(const DL_ArcData&) override { ++counts["ARC"]; }
    void addCircle(const DL_CircleData&) override { ++counts["CIRCLE"]; }
    void addPolyline(const DL_PolylineData&) override { ++counts["POLYLINE"]; }
    void addVertex(const DL_VertexData&) override { ++counts["VERTEX"]; }
    void addInsert(const DL_InsertData&) override { ++counts["INSERT"]; }
    void addText(const DL_TextData&) override { ++counts["TEXT"]; }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { ++counts["DIMENSION"]; }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { ++counts["DIMENSION"]; }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { ++counts["DIMENSION"]; }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { ++counts["DIMENSION"]; }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { ++counts["DIMENSION"]; }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { ++counts["DIMENSION"]; }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { ++counts["DIMENSION"]; }
};

}  // namespace

int main(int argc, char** argv)
{
    static const char* const kKinds[] = {"LINE", "POLYLINE", "VERTEX", "CIRCLE",  "ARC",
                                         "TEXT", "DIMENSION", "INSERT", "BLOCK", "POINT"};
    for (int i = 1; i < argc; ++i) {
        Counter counter;
        DL_Dxf dxf;
        const bool ok = dxf.in(argv[i], &counter);
        std::printf("FILE %s\n", argv[i]);
        for (const char* k : kKinds)
            std::printf("%s %d\n", k, counter.counts[k]);
        std::printf("READ %d\n", ok ? 1 : 0);
    }
    return 0;
}
