#pragma once

class COptionSettings;

// The seam for settings kept from one run to the next. Nothing is kept:
// Load reads nothing and Save writes nothing, so every run starts from the
// defaults of the option record and from the command line.
class CRegistrySettings
{
public:
    CRegistrySettings();
    ~CRegistrySettings();
    CRegistrySettings(const CRegistrySettings&) = delete;
    CRegistrySettings& operator=(const CRegistrySettings&) = delete;

    // 1; changes nothing.
    int Load();
    // mask: the settings groups to write (-1 all). 0; writes nothing.
    int Save(int mask);

    // Owned; the defaults of the option record.
    COptionSettings* m_pOptionSettings = nullptr;
};
