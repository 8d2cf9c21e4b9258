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
        <source>The previous file was kept as %1.</source>
        <translation>以前のファイルは %1 として保存されています。</translation>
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
<context>
    <name>About</name>
    <message>
        <source>About Lumora</source>
        <translation>Lumoraのバージョン情報</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Revision...</source>
        <translation>改訂履歴...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1のバージョン情報</translation>
    </message>
</context>
<context>
    <name>DialogInputPJData</name>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Cannot change the projector name and IP address at the same time.
Change the IP address.
Proceed?</source>
        <translation>プロジェクター名とIPアドレスを同時に変更することはできません。
IPアドレスを変更します。
よろしいですか？</translation>
    </message>
</context>
<context>
    <name>DialogPowerOnWait</name>
    <message>
        <source>Please wait until all projectors are powered on.</source>
        <translation>すべてのプロジェクターの電源が入るまでお待ちください。</translation>
    </message>
    <message>
        <source>Force Stop</source>
        <translation>強制停止</translation>
    </message>
</context>
<context>
    <name>DialogProjectorPowerOn</name>
    <message>
        <source>Power on multiple projectors.
Set the delay time.</source>
        <translation>複数のプロジェクターの電源を入れます。
遅延時間を設定してください。</translation>
    </message>
    <message>
        <source>(s)</source>
        <translation>(秒)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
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
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ProjectorSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>プロジェクターリスト</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>編集...</translation>
    </message>
    <message>
        <source>No projector is added.</source>
        <translation>プロジェクターが登録されていません。</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>レイアウトイメージ</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>入力:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>電源オン</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>識別</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>読み込み...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>Add Projector...</source>
        <translation>プロジェクター追加...</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>通信エラー</translation>
    </message>
    <message>
        <source>Unsupported Operation</source>
        <translation>未対応の操作</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>スタンバイ</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>以下のプロジェクターの電源を切ります。
よろしいですか?</translation>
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
        <translation>アドレス入力</translation>
    </message>
    <message>
        <source>Specify IP address to search</source>
        <translation>検索する IP アドレスを指定</translation>
    </message>
    <message>
        <source>Search Specifying range</source>
        <translation>範囲を指定して検索</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>開始アドレス:</translation>
    </message>
    <message>
        <source>End Address:</source>
        <translation>終了アドレス:</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>An invalid address is being used.</source>
        <translation>無効なアドレスが使用されています。</translation>
    </message>
</context>
<context>
    <name>PJSearchDlg</name>
    <message>
        <source>Add Projector</source>
        <translation>プロジェクターの追加</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Projector List</source>
        <translation>プロジェクター一覧</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Search Target...</source>
        <translation>検索対象(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Enter new projector settings.</source>
        <translation>新しいプロジェクターの設定を入力してください。</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP アドレス</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Auto (%1)</source>
        <translation>自動 (%1)</translation>
    </message>
    <message>
        <source>Manual (%1)</source>
        <translation>手動 (%1)</translation>
    </message>
    <message>
        <source>Search Failed</source>
        <translation>検索失敗</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続中</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Add the following projectors:</source>
        <translation>次のプロジェクターを追加します:</translation>
    </message>
    <message>
        <source>Cancel adding projectors and discard the entered information.
Is it OK?</source>
        <translation>プロジェクターの追加を中止し、入力した情報を破棄します。
よろしいですか?</translation>
    </message>
</context>
</TS>
