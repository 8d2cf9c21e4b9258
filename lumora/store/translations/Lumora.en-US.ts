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
        <source>MsgUnknownError</source>
        <translation>An unknown error occurred.
Please exit the application.</translation>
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
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>Are you sure you want to turn off the following projectors?</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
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
</TS>
