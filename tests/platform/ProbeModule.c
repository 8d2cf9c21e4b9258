/* A module for the loader test: one exported function. */
__attribute__((visibility("default"))) int ProbeAnswer(void)
{
    return 42;
}
