#include "app/application.h"
#include "app/startup.h"

int main(int argc, char *argv[])
{
    qlv::TApplication app(argc, argv);
    return qlv::RunProgram();
}
