<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>LumoraMsgTitle</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>MsgProfileError</source>
        <translation>配置文件读取失败。</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>文件格式已损坏。</translation>
    </message>
    <message>
        <source>MsgUnknownError</source>
        <translation>发生未知错误。
请退出应用程序。</translation>
    </message>
    <message>
        <source>The projector list was deleted because loading the layout list failed.</source>
        <translation>由于加载布局列表失败，投影机列表已被删除。</translation>
    </message>
    <message>
        <source>Up to 2000 settings can be entered.</source>
        <translation>最多可输入 2000 个设置。</translation>
    </message>
    <message>
        <source>The layout list has been imported.</source>
        <translation>布局列表已导入。</translation>
    </message>
    <message>
        <source>The layout list has been exported.</source>
        <translation>布局列表已导出。</translation>
    </message>
    <message>
        <source>Failed to save the file.</source>
        <translation>保存文件失败。</translation>
    </message>
</context>
</TS>
