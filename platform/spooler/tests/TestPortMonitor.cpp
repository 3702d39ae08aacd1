// A stand-in for a port monitor library that offers one port.
extern "C" __attribute__((visibility("default"))) const char* MonitorPortName()
{
    return "Test Port";
}
