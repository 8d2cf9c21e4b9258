<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>LumoraMsgTitle</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>MsgProfileError</source>
        <translation>プロファイルの読み込みに失敗しました。</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>ファイル形式が壊れています。</translation>
    </message>
    <message>
        <source>MsgUnknownError</source>
        <translation>不明なエラーが発生しました。
アプリケーションを終了してください。</translation>
    </message>
    <message>
        <source>The projector list was deleted because loading the layout list failed.</source>
        <translation>レイアウトリストの読み込みに失敗したため、プロジェクターリストを削除しました。</translation>
    </message>
    <message>
        <source>Up to 2000 settings can be entered.</source>
        <translation>設定は2000件まで登録できます。</translation>
    </message>
    <message>
        <source>The layout list has been imported.</source>
        <translation>レイアウトリストをインポートしました。</translation>
    </message>
    <message>
        <source>The layout list has been exported.</source>
        <translation>レイアウトリストをエクスポートしました。</translation>
    </message>
    <message>
        <source>Failed to save the file.</source>
        <translation>ファイルの保存に失敗しました。</translation>
    </message>
</context>
</TS>
