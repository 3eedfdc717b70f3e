// Reads an ISO 10303-21 file with OpenCASCADE's STEP reader and reports, one item a line:
// "status <n>" (1 is done), "entities <n>", then "check <message>" for every message of the
// model's global check.

#include <STEPControl_Reader.hxx>
#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <TCollection_HAsciiString.hxx>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kc_occt_step_read <file>\n");
        return 2;
    }
    STEPControl_Reader reader;
    const IFSelect_ReturnStatus status = reader.ReadFile(argv[1]);
    std::printf("status %d\n", static_cast<int>(status));
    Handle(Interface_InterfaceModel) model = reader.Model();
    std::printf("entities %d\n", model.IsNull() ? 0 : model->NbEntities());
    if (!model.IsNull()) {
        const Handle(Interface_Check) check = model->GlobalCheck();
        for (int i = 1; i <= check->NbFails(); ++i)
            std::printf("check %s\n", check->CFail(i));
        for (int i = 1; i <= check->NbWarnings(); ++i)
            std::printf("check %s\n", check->CWarning(i));
    }
    return 0;
}
