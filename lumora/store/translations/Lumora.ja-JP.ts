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
    <message>
        <source>DefaultInputTerminal01H</source>
        <translation>COMPUTER1</translation>
    </message>
    <message>
        <source>DefaultInputTerminal02H</source>
        <translation>COMPUTER2</translation>
    </message>
    <message>
        <source>DefaultInputTerminal1AH</source>
        <translation>DVI</translation>
    </message>
    <message>
        <source>DefaultInputTerminal06H</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>DefaultInputTerminal0BH</source>
        <translation>S-VIDEO</translation>
    </message>
    <message>
        <source>DefaultInputTerminal12H</source>
        <translation>BNC</translation>
    </message>
    <message>
        <source>DefaultInputTerminal1FH</source>
        <translation>USB-A</translation>
    </message>
    <message>
        <source>DefaultInputTerminal20H</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>DefaultPicturePreset00H</source>
        <translation>高輝度</translation>
    </message>
    <message>
        <source>DefaultPicturePreset01H</source>
        <translation>プレゼンテーション</translation>
    </message>
    <message>
        <source>DefaultPicturePreset02H</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>DefaultPicturePreset03H</source>
        <translation>映画</translation>
    </message>
    <message>
        <source>DefaultPicturePreset04H</source>
        <translation>グラフィック</translation>
    </message>
    <message>
        <source>DefaultPicturePreset05H</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>DefaultPicturePreset06H</source>
        <translation>DICOM SIM.</translation>
    </message>
    <message>
        <source>DefaultPictureGamma00H</source>
        <translation>ダイナミック</translation>
    </message>
    <message>
        <source>DefaultPictureGamma01H</source>
        <translation>ナチュラル</translation>
    </message>
    <message>
        <source>DefaultPictureGamma02H</source>
        <translation>ブラックディテール</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature00H</source>
        <translation>5000</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature01H</source>
        <translation>6500</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature02H</source>
        <translation>7800</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature03H</source>
        <translation>8500</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature04H</source>
        <translation>9300</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature05H</source>
        <translation>10500</translation>
    </message>
    <message>
        <source>DefaultImageOverscan00H</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>DefaultImageOverscan01H</source>
        <translation>5%</translation>
    </message>
    <message>
        <source>DefaultImageOverscan02H</source>
        <translation>10%</translation>
    </message>
    <message>
        <source>DefaultImageAspect00H</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>DefaultImageAspect0BH</source>
        <translation>5:4</translation>
    </message>
    <message>
        <source>DefaultImageAspect02H169</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>DefaultImageAspect0CH</source>
        <translation>16:10</translation>
    </message>
    <message>
        <source>DefaultImageAspect0DH</source>
        <translation>15:9</translation>
    </message>
    <message>
        <source>DefaultImageAspect01H</source>
        <translation>レターボックス</translation>
    </message>
    <message>
        <source>DefaultImageAspect02HWIDESCREEN</source>
        <translation>ワイドスクリーン</translation>
    </message>
    <message>
        <source>DefaultImageAspect04H</source>
        <translation>4:3 フィル</translation>
    </message>
    <message>
        <source>DefaultImageAspect07H</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR00H</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR01H</source>
        <translation>低</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR02H</source>
        <translation>中</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR03H</source>
        <translation>高</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR00H</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR01H</source>
        <translation>低</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR02H</source>
        <translation>中</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR03H</source>
        <translation>高</translation>
    </message>
    <message>
        <source>DefaultVideoBlockNR00H</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>DefaultVideoBlockNR01H</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace00H</source>
        <translation>オート</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace01H</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace02H</source>
        <translation>フィルム</translation>
    </message>
    <message>
        <source>DefaultVideo3DYCSeparation00H</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>DefaultVideo3DYCSeparation01H</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>DefaultVolume3DSurround00H</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>DefaultVolume3DSurround01H</source>
        <translation>オン</translation>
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
        <source>The projector list could not be saved in the folder %1.
Check that the folder can be written and has free space; until then, changes to the list are lost when Lumora closes.</source>
        <translation>プロジェクターリストをフォルダー %1 に保存できませんでした。
フォルダーに書き込みができ、空き容量があることを確認してください。それまでの間、リストの変更は Lumora を終了すると失われます。</translation>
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
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>The IP address is already registered.</source>
        <translation>このIPアドレスは既に登録されています。</translation>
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
    <name>DialogInputNewName</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
    <name>PictureTabWidget</name>
    <message>
        <source>Light Mode</source>
        <translation>ライトモード</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>ライト調整</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>映像</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Gamma Correction</source>
        <translation>ガンマ補正</translation>
    </message>
    <message>
        <source>Gamma Settings</source>
        <translation>ガンマ設定</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Ref. White Balance</source>
        <translation>基準ホワイトバランス</translation>
    </message>
    <message>
        <source>Contrast R</source>
        <translation>コントラスト R</translation>
    </message>
    <message>
        <source>Contrast G</source>
        <translation>コントラスト G</translation>
    </message>
    <message>
        <source>Contrast B</source>
        <translation>コントラスト B</translation>
    </message>
    <message>
        <source>Brightness R</source>
        <translation>明るさ R</translation>
    </message>
    <message>
        <source>Brightness G</source>
        <translation>明るさ G</translation>
    </message>
    <message>
        <source>Brightness B</source>
        <translation>明るさ B</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>ブランク</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>OSD Mute</source>
        <translation>OSDミュート</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>フリーズ</translation>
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
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>以下のプロジェクターの電源を切ります。
よろしいですか?</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Data files(*.dat)</source>
        <translation>データファイル(*.dat)</translation>
    </message>
    <message>
        <source>Failed loading the file.</source>
        <translation>ファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>The selected file is not data for the connected projector.</source>
        <translation>選択したファイルは接続中のプロジェクターのデータではありません。</translation>
    </message>
    <message>
        <source>An invalid value is written in the parameter inside the file.</source>
        <translation>ファイル内のパラメーターに無効な値が書き込まれています。</translation>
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
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>マーカー</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Reset the black level setting values in the following areas.
Is it OK?</source>
        <translation>以下のエリアの黒レベル設定値をリセットします。
よろしいですか?</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingBlackLevelWidget</name>
    <message>
        <source>Black Level</source>
        <translation>黒レベル</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Blend Curve</source>
        <translation>ブレンドカーブ</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Border(Top)</source>
        <translation>境界(上)</translation>
    </message>
    <message>
        <source>Border(Bottom)</source>
        <translation>境界(下)</translation>
    </message>
    <message>
        <source>Border(Left)</source>
        <translation>境界(左)</translation>
    </message>
    <message>
        <source>Border(Right)</source>
        <translation>境界(右)</translation>
    </message>
</context>
<context>
    <name>GammaTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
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
        <translation>調整</translation>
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
        <translation>リセット</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Saves the current adjustment value. Is it OK?</source>
        <translation>現在の調整値を保存します。よろしいですか？</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>現在の調整値を破棄して、調整値を読み込みます。
よろしいですか？
この操作により[元に戻す]と[やり直し]の記憶が消去されます。</translation>
    </message>
    <message>
        <source>Resets the selected level&apos;s gamma adjustment value to %1.
Is it OK?</source>
        <translation>選択したレベルのガンマ調整値を%1にリセットします。
よろしいですか？</translation>
    </message>
</context>
<context>
    <name>UniformityTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>メモリー</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>調整</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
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
        <translation>プロジェクター角度</translation>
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
        <translation>グリッド</translation>
    </message>
    <message>
        <source>white</source>
        <translation>白</translation>
    </message>
    <message>
        <source>red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>lightBlue</source>
        <translation>水色</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>black</source>
        <translation>黒</translation>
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
        <translation>現在の調整値を保存します。
よろしいですか?</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>現在の調整値を破棄して調整値を読み込みます。
よろしいですか?
この操作で[元に戻す]と[やり直し]の履歴は消去されます。</translation>
    </message>
    <message>
        <source>Resets the uniformity adjustment value to 0.
Is it OK?</source>
        <translation>ユニフォーミティ調整値を0にリセットします。
よろしいですか?</translation>
    </message>
</context>
<context>
    <name>LayoutSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>プロジェクターリスト</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>追加...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>編集...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>削除...</translation>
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
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>以下のプロジェクターの電源を切ります。
よろしいですか?</translation>
    </message>
    <message>
        <source>Edit Projector</source>
        <translation>プロジェクターの編集</translation>
    </message>
    <message>
        <source>Input new Projector name.</source>
        <translation>新しいプロジェクター名を入力してください。</translation>
    </message>
    <message>
        <source>Input IP Address.</source>
        <translation>IPアドレスを入力してください。</translation>
    </message>
    <message>
        <source>Remove the projector. Is it OK?
</source>
        <translation>プロジェクターを削除します。よろしいですか？
</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>レイアウトの追加</translation>
    </message>
    <message>
        <source>Input new layout name.</source>
        <translation>新しいレイアウト名を入力してください。</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>新しいレイアウト</translation>
    </message>
    <message>
        <source>The projector has not been registered in the layout. Please select a projector to register.The layout creation is canceled when the projector addition screen to be displayed next is closed with the Cancel button.</source>
        <translation>レイアウトにプロジェクターが登録されていません。登録するプロジェクターを選択してください。次に表示されるプロジェクター追加画面をキャンセルボタンで閉じると、レイアウトの作成は取り消されます。</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>グループの追加</translation>
    </message>
    <message>
        <source>Input new group name.</source>
        <translation>新しいグループ名を入力してください。</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新しいグループ</translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation>レイアウトの編集</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>グループの編集</translation>
    </message>
    <message>
        <source>Remove the layout Is. it OK?
</source>
        <translation>レイアウトを削除します。よろしいですか？
</translation>
    </message>
    <message>
        <source>Remove a group. Is it OK?
</source>
        <translation>グループを削除します。よろしいですか？
</translation>
    </message>
    <message>
        <source>A layout name cannot contain any of the following charactors:
\</source>
        <translation>レイアウト名には次の文字は使用できません:
\</translation>
    </message>
    <message>
        <source>A group name cannot contain any of the following charactors:
\</source>
        <translation>グループ名には次の文字は使用できません:
\</translation>
    </message>
    <message>
        <source>A layout or group with the name you specified already exists.
Specify a different name.</source>
        <translation>指定した名前のレイアウトまたはグループは既に存在します。
別の名前を指定してください。</translation>
    </message>
</context>
<context>
    <name>ProjectorTree</name>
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
</context>
<context>
    <name>ButtonAreaWidget</name>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>映像</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>ユニフォミティ</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>エッジ
ブレンディング</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>ガンマトーン</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>自動調整</translation>
    </message>
    <message>
        <source>Geometric Correction</source>
        <translation>幾何学補正</translation>
    </message>
</context>
<context>
    <name>CTransportLog</name>
    <message>
        <source>FileWriteErrorMsg</source>
        <translation>ログファイルに書き込めませんでした。</translation>
    </message>
</context>
<context>
    <name>DialogProjectorListEdit</name>
    <message>
        <source>Projector List Editor</source>
        <translation>プロジェクターリストエディター</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingInputWidget</name>
    <message>
        <source>Control Bottom</source>
        <translation>下側制御</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範囲</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Control Top</source>
        <translation>上側制御</translation>
    </message>
    <message>
        <source>Control Left</source>
        <translation>左側制御</translation>
    </message>
    <message>
        <source>Control Right</source>
        <translation>右側制御</translation>
    </message>
</context>
<context>
    <name>LayoutEditAreaWidget</name>
    <message>
        <source>Landscape</source>
        <translation>横</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>向き</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>レイアウトイメージ</translation>
    </message>
</context>
<context>
    <name>LensFocusWidget</name>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>周辺</translation>
    </message>
</context>
<context>
    <name>LensTabWidget</name>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Desktop Front</source>
        <translation>デスクトップ フロント</translation>
    </message>
    <message>
        <source>Ceiling Rear</source>
        <translation>天吊り リア</translation>
    </message>
    <message>
        <source>Desktop Rear</source>
        <translation>デスクトップ リア</translation>
    </message>
    <message>
        <source>Ceiling Front</source>
        <translation>天吊り フロント</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>レンズ制御</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>シフト</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Lens Memory</source>
        <translation>レンズメモリー</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Ref.Lens Memory</source>
        <translation>基準レンズメモリー</translation>
    </message>
    <message>
        <source>Profile 1</source>
        <translation>プロファイル 1</translation>
    </message>
    <message>
        <source>Profile 2</source>
        <translation>プロファイル 2</translation>
    </message>
    <message>
        <source>Load By Signal</source>
        <translation>信号で読み出し</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Forced Mute</source>
        <translation>強制ミュート</translation>
    </message>
    <message>
        <source>Menu Angle</source>
        <translation>メニュー角度</translation>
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
        <translation>設置</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Move the lens position to the home position.
Is it OK?</source>
        <translation>レンズ位置をホームポジションに移動します。
よろしいですか？</translation>
    </message>
    <message>
        <source>Perform lens calibration.
Is it OK?</source>
        <translation>レンズキャリブレーションを実行します。
よろしいですか？</translation>
    </message>
    <message>
        <source>Stores lens settings in lens memory.
Is it OK?</source>
        <translation>レンズ設定をレンズメモリーに保存します。
よろしいですか？</translation>
    </message>
    <message>
        <source>Loads lens settings from lens memory.
Is it OK?</source>
        <translation>レンズメモリーからレンズ設定を読み出します。
よろしいですか？</translation>
    </message>
    <message>
        <source>Reset the lens memory.
Is it OK?</source>
        <translation>レンズメモリーをリセットします。
よろしいですか？</translation>
    </message>
    <message>
        <source>Stores lens settings in following reference lens memory.
Is it OK?</source>
        <translation>レンズ設定を次の基準レンズメモリーに保存します。
よろしいですか？</translation>
    </message>
    <message>
        <source>Loads lens settings from following reference lens memory.
Is it OK?</source>
        <translation>次の基準レンズメモリーからレンズ設定を読み出します。
よろしいですか？</translation>
    </message>
    <message>
        <source>Reset the following reference lens memory.
Is it OK?</source>
        <translation>次の基準レンズメモリーをリセットします。
よろしいですか？</translation>
    </message>
</context>
<context>
    <name>MainAreaWidget</name>
    <message>
        <source>The correction tool could not be started.</source>
        <translation>補正ツールを起動できませんでした。</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>映像</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>エッジブレンディング</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>ユニフォミティ</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
    <message>
        <source>Geometric Correction</source>
        <translation>幾何学補正</translation>
    </message>
    <message>
        <source>Multi Screen</source>
        <translation>マルチスクリーン</translation>
    </message>
</context>
<context>
    <name>ProjectorListEditMenuAreaWidget</name>
    <message>
        <source>  Projector List Editor</source>
        <translation>  プロジェクターリストエディター</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>インポート...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>エクスポート...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>List files(*.lst)</source>
        <translation>リストファイル(*.lst)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>すべてのファイル(*.*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
</context>
<context>
    <name>DebugDialogAutoAdjust</name>
    <message>
        <source>Auto Adjust Debug Dialog</source>
        <translation>自動調整デバッグダイアログ</translation>
    </message>
    <message>
        <source>Execution Process</source>
        <translation>実行プロセス</translation>
    </message>
    <message>
        <source>Color Value</source>
        <translation>色の値</translation>
    </message>
    <message>
        <source>X1</source>
        <translation>X1</translation>
    </message>
    <message>
        <source>Y1</source>
        <translation>Y1</translation>
    </message>
    <message>
        <source>X2</source>
        <translation>X2</translation>
    </message>
    <message>
        <source>Y2</source>
        <translation>Y2</translation>
    </message>
    <message>
        <source>X3</source>
        <translation>X3</translation>
    </message>
    <message>
        <source>Y3</source>
        <translation>Y3</translation>
    </message>
    <message>
        <source>Exposure Value</source>
        <translation>露出値</translation>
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
        <source>Frame Coodinates</source>
        <translation>フレーム座標</translation>
    </message>
    <message>
        <source>X, Y</source>
        <translation>X, Y</translation>
    </message>
    <message>
        <source>MaxValue B,G,R</source>
        <translation>最大値 B,G,R</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>ヒストグラム</translation>
    </message>
    <message>
        <source>B, G, R</source>
        <translation>B, G, R</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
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
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>17</source>
        <translation>17</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>19</source>
        <translation>19</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>21</source>
        <translation>21</translation>
    </message>
    <message>
        <source>22</source>
        <translation>22</translation>
    </message>
    <message>
        <source>23</source>
        <translation>23</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>PJ1</source>
        <translation>PJ1</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>ホワイトバランス</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>調整前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>調整後</translation>
    </message>
    <message>
        <source>Contrast R,G,B</source>
        <translation>コントラスト R,G,B</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>ライト調整</translation>
    </message>
    <message>
        <source>Gamma Data</source>
        <translation>ガンマデータ</translation>
    </message>
    <message>
        <source>R, G, B</source>
        <translation>R, G, B</translation>
    </message>
    <message>
        <source>Black Level Data</source>
        <translation>黒レベルデータ</translation>
    </message>
    <message>
        <source>CENTER</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>REF, R, G, B</source>
        <translation>REF, R, G, B</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>ユニフォミティ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Raster Level</source>
        <translation>ラスターレベル</translation>
    </message>
    <message>
        <source>Uniformity Frame Coodinates X,Y</source>
        <translation>ユニフォミティ枠座標 X,Y</translation>
    </message>
    <message>
        <source>PJ2</source>
        <translation>PJ2</translation>
    </message>
    <message>
        <source>BLK</source>
        <translation>BLK</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>AutoAdjustTabWidget</name>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>カメラ設定</translation>
    </message>
    <message>
        <source>Camera Adjustment</source>
        <translation>カメラ調整</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露出</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>ゲイン</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>ホワイトバランス</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Frame Test</source>
        <translation>枠検出テスト</translation>
    </message>
    <message>
        <source>GetColorValue</source>
        <translation>GetColorValue</translation>
    </message>
    <message>
        <source>Exposure Detect</source>
        <translation>露出検出</translation>
    </message>
    <message>
        <source>Test Pattern</source>
        <translation>テストパターン</translation>
    </message>
    <message>
        <source>Projector Adjust</source>
        <translation>プロジェクター調整</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>中止</translation>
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
        <translation>初期化中...</translation>
    </message>
    <message>
        <source>White Balance Adjustment...</source>
        <translation>ホワイトバランス調整中...</translation>
    </message>
    <message>
        <source>Black Level Adjustment...</source>
        <translation>黒レベル調整中...</translation>
    </message>
    <message>
        <source>Gamma Tone Adjustment...</source>
        <translation>ガンマトーン調整中...</translation>
    </message>
    <message>
        <source>Uniformity Adjustment...</source>
        <translation>ユニフォーミティ調整中...</translation>
    </message>
    <message>
        <source>Adjustment Results Setting...</source>
        <translation>調整結果設定中...</translation>
    </message>
    <message>
        <source>Frame Detecting...</source>
        <translation>枠検出中...</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>カメラが見つかりません。</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Select two projectors.</source>
        <translation>自動調整するプロジェクターを2台選択してください。</translation>
    </message>
    <message>
        <source>Failed to get the model information.</source>
        <translation>機種情報の取得に失敗しました。</translation>
    </message>
    <message>
        <source>The connected projector is not supported.</source>
        <translation>接続されているプロジェクターは対応していません。</translation>
    </message>
    <message>
        <source>Auto adjustment cannot be performed when the models differs between the projectors.</source>
        <translation>プロジェクターの機種が異なる場合、自動調整は実行できません。</translation>
    </message>
    <message>
        <source>For Auto Adjust, please turn on the Edge Blending setting of the selected projectors.</source>
        <translation>自動調整を行うには、選択したプロジェクターのエッジブレンディングをオンにしてください。</translation>
    </message>
    <message>
        <source>The projector has not yet been powered on continuously for at least xx minutes and may not yet be fully warmed up and stabilized. The accuracy of the Auto Adjust may be reduced.</source>
        <translation>プロジェクターの電源が入ってから5分以上経過していないため、十分に暖まらず安定していない可能性があります。
自動調整の精度が低下する場合があります。</translation>
    </message>
    <message>
        <source>Execute auto adjustment of the projector. Proceed?</source>
        <translation>プロジェクターの自動調整を実行します。よろしいですか？</translation>
    </message>
    <message>
        <source>Frame Test is complete.
Check the result on the camera setting screen.
The detection results will be deleted when this dialog is closed.</source>
        <translation>枠検出テストが完了しました。
カメラ設定画面で結果を確認してください。
このダイアログを閉じると検出結果は消去されます。</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>ユーザーにより中止されました。</translation>
    </message>
    <message>
        <source>Auto adjustment succeeded.</source>
        <translation>自動調整が完了しました。</translation>
    </message>
    <message>
        <source>The setting of the reference projector has changed since the adjustment limit was exceeded.</source>
        <translation>調整限界を超えたため、基準プロジェクターの設定を変更しました。</translation>
    </message>
    <message>
        <source>Capture failed.</source>
        <translation>撮影に失敗しました。</translation>
    </message>
    <message>
        <source>Camera startup error.</source>
        <translation>カメラの起動に失敗しました。</translation>
    </message>
    <message>
        <source>The command execution failed.</source>
        <translation>コマンドの実行に失敗しました。</translation>
    </message>
    <message>
        <source>Frame detection failed.</source>
        <translation>枠検出に失敗しました。</translation>
    </message>
    <message>
        <source>Could not adjust.</source>
        <translation>調整できませんでした。</translation>
    </message>
</context>
<context>
    <name>DialogAutoAdjustSelect</name>
    <message>
        <source>Select the setting to automatically adjust.</source>
        <translation>自動調整する設定を選択してください。</translation>
    </message>
    <message>
        <source>Image Log</source>
        <translation>画像ログ</translation>
    </message>
    <message>
        <source>Target Projector</source>
        <translation>基準プロジェクター</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>ライト調整</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>ホワイトバランス</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Black Level</source>
        <translation>黒レベル</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>ガンマトーン</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>ユニフォミティ</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>ラスター</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ControlAreaWidget</name>
    <message>
        <source>Test Pattern</source>
        <translation>テストパターン</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全て</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
</context>
</TS>
