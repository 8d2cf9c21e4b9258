<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ButtonAreaWidget</name>
    <message>
        <source>Geometric Correction</source>
        <translation>Geometric
Correction</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>Edge
Blending</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>LumoraMsgTitle</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>MsgProfileError</source>
        <translation>Profile read failed.</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>The file format is corrupted.</translation>
    </message>
    <message>
        <source>The previous file was kept as %1.</source>
        <translation>The previous file was kept as %1.</translation>
    </message>
    <message>
        <source>The projector list could not be saved in the folder %1.
Check that the folder can be written and has free space; until then, changes to the list are lost when Lumora closes.</source>
        <translation>The projector list could not be saved in the folder %1.
Check that the folder can be written and has free space; until then, changes to the list are lost when Lumora closes.</translation>
    </message>
    <message>
        <source>MsgUnknownError</source>
        <translation>An unknown error occurred.
Please exit the application.</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>The IP address is already registered.</source>
        <translation>The IP address is already registered.</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>About Lumora</source>
        <translation>About Lumora</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Revision...</source>
        <translation>Revision...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>DialogInputNewName</name>
    <message>
        <source>OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
</context>
<context>
    <name>DialogInputPJData</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Cannot change the projector name and IP address at the same time.
Change the IP address.
Proceed?</source>
        <translation>Cannot change the projector name and IP address at the same time.
Change the IP address.
Proceed?</translation>
    </message>
</context>
<context>
    <name>DialogPowerOnWait</name>
    <message>
        <source>Please wait until all projectors are powered on.</source>
        <translation>Please wait until all projectors are powered on.</translation>
    </message>
    <message>
        <source>Force Stop</source>
        <translation>Force Stop</translation>
    </message>
</context>
<context>
    <name>DialogProjectorPowerOn</name>
    <message>
        <source>Power on multiple projectors.
Set the delay time.</source>
        <translation>Power on multiple projectors.
Set the delay time.</translation>
    </message>
    <message>
        <source>(s)</source>
        <translation>(s)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>AdjustmentPlusMinusWidget</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
</context>
<context>
    <name>PictureTabWidget</name>
    <message>
        <source>Light Mode</source>
        <translation>Light Mode</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>Light Adjust</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Gamma Correction</source>
        <translation>Gamma Correction</translation>
    </message>
    <message>
        <source>Gamma Settings</source>
        <translation>Gamma Settings</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Ref. White Balance</source>
        <translation>Ref. White Balance</translation>
    </message>
    <message>
        <source>Contrast R</source>
        <translation>Contrast R</translation>
    </message>
    <message>
        <source>Contrast G</source>
        <translation>Contrast G</translation>
    </message>
    <message>
        <source>Contrast B</source>
        <translation>Contrast B</translation>
    </message>
    <message>
        <source>Brightness R</source>
        <translation>Brightness R</translation>
    </message>
    <message>
        <source>Brightness G</source>
        <translation>Brightness G</translation>
    </message>
    <message>
        <source>Brightness B</source>
        <translation>Brightness B</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>OSD Mute</source>
        <translation>OSD Mute</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Freeze</translation>
    </message>
</context>
<context>
    <name>DialogMessageWindow</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>ProjectorSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>Projector List</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>No projector is added.</source>
        <translation>No projector is added.</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>Layout Image</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Add Projector...</source>
        <translation>Add Projector...</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>Are you sure you want to turn off the following projectors?</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Data files(*.dat)</source>
        <translation>Data files(*.dat)</translation>
    </message>
    <message>
        <source>Failed loading the file.</source>
        <translation>Failed loading the file.</translation>
    </message>
    <message>
        <source>The selected file is not data for the connected projector.</source>
        <translation>The selected file is not data for the connected projector.</translation>
    </message>
    <message>
        <source>An invalid value is written in the parameter inside the file.</source>
        <translation>An invalid value is written in the parameter inside the file.</translation>
    </message>
</context>
<context>
    <name>AddressInput</name>
    <message>
        <source>Address Input</source>
        <translation>Address Input</translation>
    </message>
    <message>
        <source>Specify IP address to search</source>
        <translation>Specify IP address to search</translation>
    </message>
    <message>
        <source>Search Specifying range</source>
        <translation>Search Specifying range</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>Start Address:</translation>
    </message>
    <message>
        <source>End Address:</source>
        <translation>End Address:</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>An invalid address is being used.</source>
        <translation>An invalid address is being used.</translation>
    </message>
</context>
<context>
    <name>PJSearchDlg</name>
    <message>
        <source>Add Projector</source>
        <translation>Add Projector</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Projector List</source>
        <translation>Projector List</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Update</translation>
    </message>
    <message>
        <source>&amp;Search Target...</source>
        <translation>&amp;Search Target...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Enter new projector settings.</source>
        <translation>Enter new projector settings.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projector</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Auto (%1)</source>
        <translation>Auto (%1)</translation>
    </message>
    <message>
        <source>Manual (%1)</source>
        <translation>Manual (%1)</translation>
    </message>
    <message>
        <source>Search Failed</source>
        <translation>Search Failed</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Add the following projectors:</source>
        <translation>Add the following projectors:</translation>
    </message>
    <message>
        <source>Cancel adding projectors and discard the entered information.
Is it OK?</source>
        <translation>Cancel adding projectors and discard the entered information.
Is it OK?</translation>
    </message>
</context>
<context>
    <name>InputTabWidget</name>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>DisplayPort</source>
        <translation>DisplayPort</translation>
    </message>
    <message>
        <source>DVI</source>
        <translation>DVI</translation>
    </message>
    <message>
        <source>DVI-D</source>
        <translation>DVI-D</translation>
    </message>
    <message>
        <source>COMPUTER</source>
        <translation>COMPUTER</translation>
    </message>
    <message>
        <source>VIDEO</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>S-VIDEO</source>
        <translation>S-VIDEO</translation>
    </message>
    <message>
        <source>SDI</source>
        <translation>SDI</translation>
    </message>
    <message>
        <source>BNC</source>
        <translation>BNC</translation>
    </message>
    <message>
        <source>BNC(CV)</source>
        <translation>BNC(CV)</translation>
    </message>
    <message>
        <source>BNC(Y/C)</source>
        <translation>BNC(Y/C)</translation>
    </message>
    <message>
        <source>USB-A</source>
        <translation>USB-A</translation>
    </message>
    <message>
        <source>USB-B</source>
        <translation>USB-B</translation>
    </message>
    <message>
        <source>APPS</source>
        <translation>APPS</translation>
    </message>
    <message>
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>HDBaseT</source>
        <translation>HDBaseT</translation>
    </message>
    <message>
        <source>SLOT</source>
        <translation>SLOT</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingTabWidget</name>
    <message>
        <source>Reset the black level setting values in the following areas.
Is it OK?</source>
        <translation>Are you sure you want to reset the black level setting values in the following areas?</translation>
    </message>
</context>
<context>
    <name>GammaTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>20%</translation>
    </message>
    <message>
        <source>40%</source>
        <translation>40%</translation>
    </message>
    <message>
        <source>60%</source>
        <translation>60%</translation>
    </message>
    <message>
        <source>80%</source>
        <translation>80%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>1.0</source>
        <translation>1.0</translation>
    </message>
    <message>
        <source>0.5</source>
        <translation>0.5</translation>
    </message>
    <message>
        <source>0.0</source>
        <translation>0.0</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Saves the current adjustment value. Is it OK?</source>
        <translation>Are you sure you want to save the current adjustment value in this memory?</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>Are you sure you want to read the adjustment value from the selected memory?
This operation clears the current adjustment value, [Undo] history and [Redo] history.</translation>
    </message>
    <message>
        <source>Resets the selected level&apos;s gamma adjustment value to %1.
Is it OK?</source>
        <translation>Are you sure you want to reset the selected level&apos;s gamma adjustment value to %1?</translation>
    </message>
</context>
<context>
    <name>LensTabWidget</name>
    <message>
        <source>Lens Control</source>
        <translation>Lens Control</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>Lens Memory</source>
        <translation>Lens Memory</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Ref.Lens Memory</source>
        <translation>Ref.Lens Memory</translation>
    </message>
    <message>
        <source>Profile 1</source>
        <translation>Profile 1</translation>
    </message>
    <message>
        <source>Profile 2</source>
        <translation>Profile 2</translation>
    </message>
    <message>
        <source>Load By Signal</source>
        <translation>Load By Signal</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Forced Mute</source>
        <translation>Forced Mute</translation>
    </message>
    <message>
        <source>Menu Angle</source>
        <translation>Menu Angle</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Desktop Front</source>
        <translation>Desktop Front</translation>
    </message>
    <message>
        <source>Ceiling Rear</source>
        <translation>Ceiling Rear</translation>
    </message>
    <message>
        <source>Desktop Rear</source>
        <translation>Desktop Rear</translation>
    </message>
    <message>
        <source>Ceiling Front</source>
        <translation>Ceiling Front</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Move the lens position to the home position.
Is it OK?</source>
        <translation>Are you sure you want to move current lens position to home position?</translation>
    </message>
    <message>
        <source>Perform lens calibration.
Is it OK?</source>
        <translation>Are you sure you want to perform lens calibration?</translation>
    </message>
    <message>
        <source>Stores lens settings in lens memory.
Is it OK?</source>
        <translation>Are you sure you want to store current lens settings in the lens memory?</translation>
    </message>
    <message>
        <source>Loads lens settings from lens memory.
Is it OK?</source>
        <translation>Are you sure you want to load stored lens settings from the lens memory?</translation>
    </message>
    <message>
        <source>Reset the lens memory.
Is it OK?</source>
        <translation>Are you sure you want to reset stored lens settings in the lens memory?</translation>
    </message>
    <message>
        <source>Stores lens settings in following reference lens memory.
Is it OK?</source>
        <translation>Are you sure you want to store lens settings in the reference lens memory of following profile?</translation>
    </message>
    <message>
        <source>Loads lens settings from following reference lens memory.
Is it OK?</source>
        <translation>Are you sure you want to load stored lens settings from the reference lens memory of following profile?</translation>
    </message>
    <message>
        <source>Reset the following reference lens memory.
Is it OK?</source>
        <translation>Are you sure you want to reset stored reference lens settings of following profile?</translation>
    </message>
</context>
<context>
    <name>LensFocusWidget</name>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Periphery</translation>
    </message>
</context>
<context>
    <name>UniformityTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Projector Angle</source>
        <translation>Projector Angle</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>white</source>
        <translation>white</translation>
    </message>
    <message>
        <source>red</source>
        <translation>red</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>green</source>
        <translation>green</translation>
    </message>
    <message>
        <source>lightBlue</source>
        <translation>lightBlue</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>black</source>
        <translation>black</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>[R%1C%2]RGB(%3,%4,%5)</source>
        <translation>[R%1C%2]RGB(%3,%4,%5)</translation>
    </message>
    <message>
        <source>Saves the current adjustment value.
Is it OK?</source>
        <translation>Are you sure you want to save the current adjustment value?</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>Are you sure you want to read the adjustment value from the selected memory?
This operation clears the current adjustment value, [Undo] history and [Redo] history.</translation>
    </message>
    <message>
        <source>Resets the uniformity adjustment value to 0.
Is it OK?</source>
        <translation>Are you sure you want to reset the uniformity adjustment value to 0 in all uniformity regions?</translation>
    </message>
</context>
<context>
    <name>LayoutSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>Projector List</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projector</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Delete...</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>Are you sure you want to turn off the following projectors?</translation>
    </message>
    <message>
        <source>Edit Projector</source>
        <translation>Edit Projector</translation>
    </message>
    <message>
        <source>Input new Projector name.</source>
        <translation>Input new Projector name.</translation>
    </message>
    <message>
        <source>Input IP Address.</source>
        <translation>Input IP Address.</translation>
    </message>
    <message>
        <source>Remove the projector. Is it OK?
</source>
        <translation>Are you sure you want to delete this projector?
</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>Add Layout</translation>
    </message>
    <message>
        <source>Input new layout name.</source>
        <translation>Input new layout name.</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>New Layout</translation>
    </message>
    <message>
        <source>The projector has not been registered in the layout. Please select a projector to register.The layout creation is canceled when the projector addition screen to be displayed next is closed with the Cancel button.</source>
        <translation>Please select projector(s) to register for new layout. The layout registeration would be canceled when you select &quot;Cancel&quot; on the following page. (projector adding page)</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Add Group</translation>
    </message>
    <message>
        <source>Input new group name.</source>
        <translation>Input new group name.</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation>Edit Layout</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Edit Group</translation>
    </message>
    <message>
        <source>Remove the layout Is. it OK?
</source>
        <translation>Are you sure you want to remove this layout?
</translation>
    </message>
    <message>
        <source>Remove a group. Is it OK?
</source>
        <translation>Are you sure you want to remove this group?
</translation>
    </message>
    <message>
        <source>A layout name cannot contain any of the following charactors:
\</source>
        <translation>A layout name cannot contain any of the following charactors:
\</translation>
    </message>
    <message>
        <source>A group name cannot contain any of the following charactors:
\</source>
        <translation>A group name cannot contain any of the following charactors:
\</translation>
    </message>
    <message>
        <source>A layout or group with the name you specified already exists.
Specify a different name.</source>
        <translation>A layout or group with the name you specified already exists.
Specify a different name.</translation>
    </message>
</context>
<context>
    <name>ProjectorTree</name>
    <message>
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Network Error</translation>
    </message>
    <message>
        <source>Unsupported Operation</source>
        <translation>Unsupported Operation</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>Stand by</translation>
    </message>
</context>
<context>
    <name>AutoAdjustTabWidget</name>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Camera Setting</translation>
    </message>
    <message>
        <source>Camera Adjustment</source>
        <translation>Camera Adjustment</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>White Balance</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Frame Test</source>
        <translation>Frame Test</translation>
    </message>
    <message>
        <source>GetColorValue</source>
        <translation>GetColorValue</translation>
    </message>
    <message>
        <source>Exposure Detect</source>
        <translation>Exposure Detect</translation>
    </message>
    <message>
        <source>Test Pattern</source>
        <translation>Test Pattern</translation>
    </message>
    <message>
        <source>Projector Adjust</source>
        <translation>Projector Adjust</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Execution</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>( 4</source>
        <translation>( 4</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>4 )</source>
        <translation>4 )</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Initializing...</translation>
    </message>
    <message>
        <source>White Balance Adjustment...</source>
        <translation>White Balance Adjustment...</translation>
    </message>
    <message>
        <source>Black Level Adjustment...</source>
        <translation>Black Level Adjustment...</translation>
    </message>
    <message>
        <source>Gamma Tone Adjustment...</source>
        <translation>Gamma Tone Adjustment...</translation>
    </message>
    <message>
        <source>Uniformity Adjustment...</source>
        <translation>Uniformity Adjustment...</translation>
    </message>
    <message>
        <source>Adjustment Results Setting...</source>
        <translation>Adjustment Results Setting...</translation>
    </message>
    <message>
        <source>Frame Detecting...</source>
        <translation>Frame Detecting...</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>No camera found.</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Select two projectors.</source>
        <translation>Please select two projectors for Auto Adjust.</translation>
    </message>
    <message>
        <source>Failed to get the model information.</source>
        <translation>Failed to get the model information.</translation>
    </message>
    <message>
        <source>The connected projector is not supported.</source>
        <translation>The connected projector is not supported.</translation>
    </message>
    <message>
        <source>Auto adjustment cannot be performed when the models differs between the projectors.</source>
        <translation>Auto adjustment cannot be performed when the models differ between the projectors.</translation>
    </message>
    <message>
        <source>For Auto Adjust, please turn on the Edge Blending setting of the selected projectors.</source>
        <translation>For Auto Adjust, please turn on the Edge Blending setting of the selected projectors.</translation>
    </message>
    <message>
        <source>The projector has not yet been powered on continuously for at least xx minutes and may not yet be fully warmed up and stabilized. The accuracy of the Auto Adjust may be reduced.</source>
        <translation>The projector has not yet been powered on continuously for at least 5 minutes and may not yet be fully warmed up and stabilized.
The accuracy of the Auto Adjust may be reduced.</translation>
    </message>
    <message>
        <source>Execute auto adjustment of the projector. Proceed?</source>
        <translation>Are you sure you want to execute auto adjustment of the projector?</translation>
    </message>
    <message>
        <source>Frame Test is complete.
Check the result on the camera setting screen.
The detection results will be deleted when this dialog is closed.</source>
        <translation>Frame Test is complete.
Check the result on the camera setting screen.
The detection results will be deleted when this dialog is closed.</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>User canceled.</translation>
    </message>
    <message>
        <source>Auto adjustment succeeded.</source>
        <translation>Auto adjustment is complete.</translation>
    </message>
    <message>
        <source>The setting of the reference projector has changed since the adjustment limit was exceeded.</source>
        <translation>The setting of the reference projector has changed since the adjustment limit was exceeded.</translation>
    </message>
    <message>
        <source>Capture failed.</source>
        <translation>Capture failed.</translation>
    </message>
    <message>
        <source>Camera startup error.</source>
        <translation>Camera startup error.</translation>
    </message>
    <message>
        <source>The command execution failed.</source>
        <translation>The command execution failed.</translation>
    </message>
    <message>
        <source>Frame detection failed.</source>
        <translation>Frame detection failed.</translation>
    </message>
    <message>
        <source>Could not adjust.</source>
        <translation>Could not adjust.</translation>
    </message>
</context>
<context>
    <name>DialogAutoAdjustSelect</name>
    <message>
        <source>Select the setting to automatically adjust.</source>
        <translation>Select the setting to automatically adjust.</translation>
    </message>
    <message>
        <source>Image Log</source>
        <translation>Image Log</translation>
    </message>
    <message>
        <source>Target Projector</source>
        <translation>Reference Projector</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>Light Adjust</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>White Balance</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Black Level</source>
        <translation>Black Level</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>Gamma Tone</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>Uniformity</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>ControlAreaWidget</name>
    <message>
        <source>Test Pattern</source>
        <translation>Test Pattern</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
</context>
</TS>
