// The desktop program: the one application object and the entry point.
#include "app/tyx_app.h"
#include "res/resource_types.h"
#include "res/tyx_resources.h"

static CTyxApp theApp;

int main(int argc, char** argv) {
    AfxSetResources(&TyxResources());
    return AfxWinMain(argc, argv);
}
