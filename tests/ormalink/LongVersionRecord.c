/* A module whose version record holds a file version of 300 characters:
 * PJGetFileVersion must cut it to the caller's buffer. */
#define X10 "0123456789"
#define X100 X10 X10 X10 X10 X10 X10 X10 X10 X10 X10
__attribute__((used, section(".halvane_version"), aligned(1)))
static const char long_version_record[] =
    "HALVANE-VERSION-1\0"
    "FileVersion\0" X100 X100 X100 "\0";

int LongVersionRecordPresent(void)
{
    return 1;
}
