// Reads ISO 10303-21 files with OpenCASCADE's STEP reader and reports for each, one item a line:
// "file <path>", "status <n>" (1 is done), "entities <n>", then "check <message>" for every
// message of the model's global check.

#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <STEPControl_Reader.hxx>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kc_occt_step_read <file>...\n");
        return 2;
    }
    for (int f = 1; f < argc; ++f) {
        std::printf("file %s\n", argv[f]);
        STEPControl_Reader reader;
        const IFSelect_ReturnStatus status = reader.ReadFile(argv[f]);
        std::printf("status %d\n", status == IFSelect_RetDone ? 1 : 0);
        Handle(Interface_InterfaceModel) model = reader.Model();
        std::printf("entities %d\n", model.IsNull() ? 0 : model->NbEntities());
        if (model.IsNull())
            continue;
        const Handle(Interface_Check) check = model->GlobalCheck();
        for (int i = 1; i <= check->NbFails(); ++i)
            std::printf("check %s\n", check->CFail(i));
        for (int i = 1; i <= check->NbWarnings(); ++i)
            std::printf("check %s\n", check->CWarning(i));
    }
    return 0;
}
