// Linked into every test program. Under the leak checker, system libraries that keep
// process-wide state until exit (the Mesa driver behind EGL, fontconfig's configuration)
// are not reported. Our own code is.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libLLVM\nleak:libfontconfig.so\n";
}
