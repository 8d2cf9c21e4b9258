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
        <translation>高亮</translation>
    </message>
    <message>
        <source>DefaultPicturePreset01H</source>
        <translation>演示</translation>
    </message>
    <message>
        <source>DefaultPicturePreset02H</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>DefaultPicturePreset03H</source>
        <translation>电影</translation>
    </message>
    <message>
        <source>DefaultPicturePreset04H</source>
        <translation>图形</translation>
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
        <translation>动态</translation>
    </message>
    <message>
        <source>DefaultPictureGamma01H</source>
        <translation>自然</translation>
    </message>
    <message>
        <source>DefaultPictureGamma02H</source>
        <translation>暗部细节</translation>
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
        <translation>遮幅</translation>
    </message>
    <message>
        <source>DefaultImageAspect02HWIDESCREEN</source>
        <translation>宽屏</translation>
    </message>
    <message>
        <source>DefaultImageAspect04H</source>
        <translation>4:3 填充</translation>
    </message>
    <message>
        <source>DefaultImageAspect07H</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR00H</source>
        <translation>关</translation>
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
        <translation>关</translation>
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
        <translation>关</translation>
    </message>
    <message>
        <source>DefaultVideoBlockNR01H</source>
        <translation>开</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace00H</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace01H</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace02H</source>
        <translation>胶片</translation>
    </message>
    <message>
        <source>DefaultVideo3DYCSeparation00H</source>
        <translation>关</translation>
    </message>
    <message>
        <source>DefaultVideo3DYCSeparation01H</source>
        <translation>开</translation>
    </message>
    <message>
        <source>DefaultVolume3DSurround00H</source>
        <translation>关</translation>
    </message>
    <message>
        <source>DefaultVolume3DSurround01H</source>
        <translation>开</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>文件格式已损坏。</translation>
    </message>
    <message>
        <source>The previous file was kept as %1.</source>
        <translation>原文件已保存为 %1。</translation>
    </message>
    <message>
        <source>The projector list could not be saved in the folder %1.
Check that the folder can be written and has free space; until then, changes to the list are lost when Lumora closes.</source>
        <translation>无法将投影机列表保存到文件夹 %1。
请确认该文件夹可写入且有可用空间；在此之前，关闭 Lumora 时对列表的更改将会丢失。</translation>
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
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>The IP address is already registered.</source>
        <translation>该IP地址已被注册。</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>About Lumora</source>
        <translation>关于 Lumora</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Revision...</source>
        <translation>修订记录...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
</context>
<context>
    <name>DialogInputNewName</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Cannot change the projector name and IP address at the same time.
Change the IP address.
Proceed?</source>
        <translation>无法同时更改投影机名称和IP地址。
将更改IP地址。
是否继续？</translation>
    </message>
</context>
<context>
    <name>DialogPowerOnWait</name>
    <message>
        <source>Please wait until all projectors are powered on.</source>
        <translation>请等待所有投影机开机。</translation>
    </message>
    <message>
        <source>Force Stop</source>
        <translation>强制停止</translation>
    </message>
</context>
<context>
    <name>DialogProjectorPowerOn</name>
    <message>
        <source>Power on multiple projectors.
Set the delay time.</source>
        <translation>为多台投影机开机。
请设置延迟时间。</translation>
    </message>
    <message>
        <source>(s)</source>
        <translation>(秒)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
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
        <translation>光源模式</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>光源调整</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Gamma Correction</source>
        <translation>伽马校正</translation>
    </message>
    <message>
        <source>Gamma Settings</source>
        <translation>伽马设置</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Ref. White Balance</source>
        <translation>参考白平衡</translation>
    </message>
    <message>
        <source>Contrast R</source>
        <translation>对比度 R</translation>
    </message>
    <message>
        <source>Contrast G</source>
        <translation>对比度 G</translation>
    </message>
    <message>
        <source>Contrast B</source>
        <translation>对比度 B</translation>
    </message>
    <message>
        <source>Brightness R</source>
        <translation>亮度 R</translation>
    </message>
    <message>
        <source>Brightness G</source>
        <translation>亮度 G</translation>
    </message>
    <message>
        <source>Brightness B</source>
        <translation>亮度 B</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>消隐</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>OSD Mute</source>
        <translation>OSD 静音</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>冻结</translation>
    </message>
</context>
<context>
    <name>DialogMessageWindow</name>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ProjectorSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>投影机列表</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>编辑...</translation>
    </message>
    <message>
        <source>No projector is added.</source>
        <translation>未添加投影机。</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>布局图像</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>输入:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>开机</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>识别</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存...</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>载入...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>Add Projector...</source>
        <translation>添加投影机...</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>确定要关闭以下投影机的电源吗?</translation>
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
        <translation>读取</translation>
    </message>
    <message>
        <source>Data files(*.dat)</source>
        <translation>数据文件(*.dat)</translation>
    </message>
    <message>
        <source>Failed loading the file.</source>
        <translation>文件读取失败。</translation>
    </message>
    <message>
        <source>The selected file is not data for the connected projector.</source>
        <translation>所选文件不是所连接投影机的数据。</translation>
    </message>
    <message>
        <source>An invalid value is written in the parameter inside the file.</source>
        <translation>文件中的参数写入了无效值。</translation>
    </message>
</context>
<context>
    <name>AddressInput</name>
    <message>
        <source>Address Input</source>
        <translation>地址输入</translation>
    </message>
    <message>
        <source>Specify IP address to search</source>
        <translation>指定要搜索的 IP 地址</translation>
    </message>
    <message>
        <source>Search Specifying range</source>
        <translation>指定范围搜索</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>起始地址:</translation>
    </message>
    <message>
        <source>End Address:</source>
        <translation>结束地址:</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>An invalid address is being used.</source>
        <translation>使用了无效的地址。</translation>
    </message>
</context>
<context>
    <name>PJSearchDlg</name>
    <message>
        <source>Add Projector</source>
        <translation>添加投影机</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Projector List</source>
        <translation>投影机列表</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Search Target...</source>
        <translation>搜索目标(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Enter new projector settings.</source>
        <translation>请输入新投影机的设置。</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Auto (%1)</source>
        <translation>自动 (%1)</translation>
    </message>
    <message>
        <source>Manual (%1)</source>
        <translation>手动 (%1)</translation>
    </message>
    <message>
        <source>Search Failed</source>
        <translation>搜索失败</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Add the following projectors:</source>
        <translation>添加以下投影机:</translation>
    </message>
    <message>
        <source>Cancel adding projectors and discard the entered information.
Is it OK?</source>
        <translation>取消添加投影机并放弃已输入的信息。
确定吗?</translation>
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
        <translation>模式</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Reset the black level setting values in the following areas.
Is it OK?</source>
        <translation>将重置以下区域的黑电平设置值。
是否继续?</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingBlackLevelWidget</name>
    <message>
        <source>Black Level</source>
        <translation>黑电平</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>基准</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>Blend Curve</source>
        <translation>融合曲线</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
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
        <translation>边界(上)</translation>
    </message>
    <message>
        <source>Border(Bottom)</source>
        <translation>边界(下)</translation>
    </message>
    <message>
        <source>Border(Left)</source>
        <translation>边界(左)</translation>
    </message>
    <message>
        <source>Border(Right)</source>
        <translation>边界(右)</translation>
    </message>
</context>
<context>
    <name>GammaTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>存储器</translation>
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
        <translation>读取</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>等级</translation>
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
        <translation>调整</translation>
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
        <translation>重置</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Saves the current adjustment value. Is it OK?</source>
        <translation>保存当前的调整值。是否确定？</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>放弃当前的调整值并读取调整值。
是否确定？
此操作将清除[撤销]和[重做]记录。</translation>
    </message>
    <message>
        <source>Resets the selected level&apos;s gamma adjustment value to %1.
Is it OK?</source>
        <translation>将所选等级的伽马调整值重置为%1。
是否确定？</translation>
    </message>
</context>
<context>
    <name>UniformityTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>存储器</translation>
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
        <translation>读取</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤消</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>调整</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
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
        <translation>投影机角度</translation>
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
        <translation>网格</translation>
    </message>
    <message>
        <source>white</source>
        <translation>白</translation>
    </message>
    <message>
        <source>red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>lightBlue</source>
        <translation>浅蓝</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>品红</translation>
    </message>
    <message>
        <source>black</source>
        <translation>黑</translation>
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
        <translation>确定要保存当前的调整值吗？</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>确定要从所选存储器读取调整值吗？
此操作将清除当前调整值以及[撤消]和[重做]历史记录。</translation>
    </message>
    <message>
        <source>Resets the uniformity adjustment value to 0.
Is it OK?</source>
        <translation>确定要将所有均匀性区域的均匀性调整值重置为0吗？</translation>
    </message>
</context>
<context>
    <name>LayoutSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>投影机列表</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>添加...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>编辑...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>删除...</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称:</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>输入:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>开机</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>识别</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>确定要关闭以下投影机的电源吗?</translation>
    </message>
    <message>
        <source>Edit Projector</source>
        <translation>编辑投影机</translation>
    </message>
    <message>
        <source>Input new Projector name.</source>
        <translation>请输入新的投影机名称。</translation>
    </message>
    <message>
        <source>Input IP Address.</source>
        <translation>请输入IP地址。</translation>
    </message>
    <message>
        <source>Remove the projector. Is it OK?
</source>
        <translation>将删除该投影机。是否继续？
</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>添加布局</translation>
    </message>
    <message>
        <source>Input new layout name.</source>
        <translation>请输入新的布局名称。</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>新布局</translation>
    </message>
    <message>
        <source>The projector has not been registered in the layout. Please select a projector to register.The layout creation is canceled when the projector addition screen to be displayed next is closed with the Cancel button.</source>
        <translation>布局中尚未登记投影机。请选择要登记的投影机。如果用“取消”按钮关闭接下来显示的添加投影机画面，将取消创建布局。</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>添加组</translation>
    </message>
    <message>
        <source>Input new group name.</source>
        <translation>请输入新的组名称。</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新组</translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation>编辑布局</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>编辑组</translation>
    </message>
    <message>
        <source>Remove the layout Is. it OK?
</source>
        <translation>将删除该布局。是否继续？
</translation>
    </message>
    <message>
        <source>Remove a group. Is it OK?
</source>
        <translation>将删除该组。是否继续？
</translation>
    </message>
    <message>
        <source>A layout name cannot contain any of the following charactors:
\</source>
        <translation>布局名称不能包含以下字符:
\</translation>
    </message>
    <message>
        <source>A group name cannot contain any of the following charactors:
\</source>
        <translation>组名称不能包含以下字符:
\</translation>
    </message>
    <message>
        <source>A layout or group with the name you specified already exists.
Specify a different name.</source>
        <translation>已存在同名的布局或组。
请指定其他名称。</translation>
    </message>
</context>
<context>
    <name>ProjectorTree</name>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>Unsupported Operation</source>
        <translation>不支持的操作</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>待机</translation>
    </message>
</context>
<context>
    <name>ButtonAreaWidget</name>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>均匀性</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>边缘融合</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>伽马色调</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>自动调整</translation>
    </message>
    <message>
        <source>Geometric Correction</source>
        <translation>几何校正</translation>
    </message>
</context>
<context>
    <name>CTransportLog</name>
    <message>
        <source>FileWriteErrorMsg</source>
        <translation>无法写入日志文件。</translation>
    </message>
</context>
<context>
    <name>DialogProjectorListEdit</name>
    <message>
        <source>Projector List Editor</source>
        <translation>投影机列表编辑器</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingInputWidget</name>
    <message>
        <source>Control Bottom</source>
        <translation>下侧控制</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Control Top</source>
        <translation>上侧控制</translation>
    </message>
    <message>
        <source>Control Left</source>
        <translation>左侧控制</translation>
    </message>
    <message>
        <source>Control Right</source>
        <translation>右侧控制</translation>
    </message>
</context>
<context>
    <name>LayoutEditAreaWidget</name>
    <message>
        <source>Landscape</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>布局图像</translation>
    </message>
</context>
<context>
    <name>LensFocusWidget</name>
    <message>
        <source>Focus</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>周边</translation>
    </message>
</context>
<context>
    <name>LensTabWidget</name>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Desktop Front</source>
        <translation>桌面正投</translation>
    </message>
    <message>
        <source>Ceiling Rear</source>
        <translation>吊顶背投</translation>
    </message>
    <message>
        <source>Desktop Rear</source>
        <translation>桌面背投</translation>
    </message>
    <message>
        <source>Ceiling Front</source>
        <translation>吊顶正投</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>镜头控制</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>位移</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>原位</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>快门</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Lens Memory</source>
        <translation>镜头记忆</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Ref.Lens Memory</source>
        <translation>参考镜头记忆</translation>
    </message>
    <message>
        <source>Profile 1</source>
        <translation>配置文件 1</translation>
    </message>
    <message>
        <source>Profile 2</source>
        <translation>配置文件 2</translation>
    </message>
    <message>
        <source>Load By Signal</source>
        <translation>按信号加载</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Forced Mute</source>
        <translation>强制静音</translation>
    </message>
    <message>
        <source>Menu Angle</source>
        <translation>菜单角度</translation>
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
        <translation>安装方式</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变焦</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Move the lens position to the home position.
Is it OK?</source>
        <translation>将镜头移动到原位。
是否继续？</translation>
    </message>
    <message>
        <source>Perform lens calibration.
Is it OK?</source>
        <translation>将执行镜头校准。
是否继续？</translation>
    </message>
    <message>
        <source>Stores lens settings in lens memory.
Is it OK?</source>
        <translation>将镜头设置保存到镜头记忆。
是否继续？</translation>
    </message>
    <message>
        <source>Loads lens settings from lens memory.
Is it OK?</source>
        <translation>将从镜头记忆加载镜头设置。
是否继续？</translation>
    </message>
    <message>
        <source>Reset the lens memory.
Is it OK?</source>
        <translation>将重置镜头记忆。
是否继续？</translation>
    </message>
    <message>
        <source>Stores lens settings in following reference lens memory.
Is it OK?</source>
        <translation>将镜头设置保存到以下参考镜头记忆。
是否继续？</translation>
    </message>
    <message>
        <source>Loads lens settings from following reference lens memory.
Is it OK?</source>
        <translation>将从以下参考镜头记忆加载镜头设置。
是否继续？</translation>
    </message>
    <message>
        <source>Reset the following reference lens memory.
Is it OK?</source>
        <translation>将重置以下参考镜头记忆。
是否继续？</translation>
    </message>
</context>
<context>
    <name>MainAreaWidget</name>
    <message>
        <source>The correction tool could not be started.</source>
        <translation>无法启动校正工具。</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>边缘融合</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>均匀性</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>伽马</translation>
    </message>
    <message>
        <source>Geometric Correction</source>
        <translation>几何校正</translation>
    </message>
    <message>
        <source>Multi Screen</source>
        <translation>多屏幕</translation>
    </message>
</context>
<context>
    <name>ProjectorListEditMenuAreaWidget</name>
    <message>
        <source>  Projector List Editor</source>
        <translation>  投影机列表编辑器</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>导入...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>导出...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>List files(*.lst)</source>
        <translation>列表文件(*.lst)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>所有文件(*.*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>DebugDialogAutoAdjust</name>
    <message>
        <source>Auto Adjust Debug Dialog</source>
        <translation>自动调整调试对话框</translation>
    </message>
    <message>
        <source>Execution Process</source>
        <translation>执行过程</translation>
    </message>
    <message>
        <source>Color Value</source>
        <translation>颜色值</translation>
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
        <translation>曝光值</translation>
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
        <translation>边框坐标</translation>
    </message>
    <message>
        <source>X, Y</source>
        <translation>X, Y</translation>
    </message>
    <message>
        <source>MaxValue B,G,R</source>
        <translation>最大值 B,G,R</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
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
        <translation>白平衡</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>调整前</translation>
    </message>
    <message>
        <source>After</source>
        <translation>调整后</translation>
    </message>
    <message>
        <source>Contrast R,G,B</source>
        <translation>对比度 R,G,B</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>光源调整</translation>
    </message>
    <message>
        <source>Gamma Data</source>
        <translation>伽马数据</translation>
    </message>
    <message>
        <source>R, G, B</source>
        <translation>R, G, B</translation>
    </message>
    <message>
        <source>Black Level Data</source>
        <translation>黑电平数据</translation>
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
        <translation>均匀性</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Raster Level</source>
        <translation>光栅电平</translation>
    </message>
    <message>
        <source>Uniformity Frame Coodinates X,Y</source>
        <translation>均匀性边框坐标 X,Y</translation>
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
        <translation>相机</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>相机设置</translation>
    </message>
    <message>
        <source>Camera Adjustment</source>
        <translation>相机调整</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>曝光</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>增益</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>白平衡</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变焦</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>对焦</translation>
    </message>
    <message>
        <source>Frame Test</source>
        <translation>边框测试</translation>
    </message>
    <message>
        <source>GetColorValue</source>
        <translation>GetColorValue</translation>
    </message>
    <message>
        <source>Exposure Detect</source>
        <translation>曝光检测</translation>
    </message>
    <message>
        <source>Test Pattern</source>
        <translation>测试图案</translation>
    </message>
    <message>
        <source>Projector Adjust</source>
        <translation>投影机调整</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>正在初始化...</translation>
    </message>
    <message>
        <source>White Balance Adjustment...</source>
        <translation>正在调整白平衡...</translation>
    </message>
    <message>
        <source>Black Level Adjustment...</source>
        <translation>正在调整黑电平...</translation>
    </message>
    <message>
        <source>Gamma Tone Adjustment...</source>
        <translation>正在调整伽马色调...</translation>
    </message>
    <message>
        <source>Uniformity Adjustment...</source>
        <translation>正在调整均匀性...</translation>
    </message>
    <message>
        <source>Adjustment Results Setting...</source>
        <translation>正在设置调整结果...</translation>
    </message>
    <message>
        <source>Frame Detecting...</source>
        <translation>正在检测边框...</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>未找到相机。</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Select two projectors.</source>
        <translation>请选择两台投影机进行自动调整。</translation>
    </message>
    <message>
        <source>Failed to get the model information.</source>
        <translation>获取机型信息失败。</translation>
    </message>
    <message>
        <source>The connected projector is not supported.</source>
        <translation>不支持所连接的投影机。</translation>
    </message>
    <message>
        <source>Auto adjustment cannot be performed when the models differs between the projectors.</source>
        <translation>投影机机型不同时无法执行自动调整。</translation>
    </message>
    <message>
        <source>For Auto Adjust, please turn on the Edge Blending setting of the selected projectors.</source>
        <translation>进行自动调整时，请打开所选投影机的边缘融合设置。</translation>
    </message>
    <message>
        <source>The projector has not yet been powered on continuously for at least xx minutes and may not yet be fully warmed up and stabilized. The accuracy of the Auto Adjust may be reduced.</source>
        <translation>投影机连续通电未满5分钟，可能尚未充分预热和稳定。
自动调整的精度可能会降低。</translation>
    </message>
    <message>
        <source>Execute auto adjustment of the projector. Proceed?</source>
        <translation>将执行投影机的自动调整。是否继续？</translation>
    </message>
    <message>
        <source>Frame Test is complete.
Check the result on the camera setting screen.
The detection results will be deleted when this dialog is closed.</source>
        <translation>边框测试已完成。
请在相机设置画面确认结果。
关闭此对话框后检测结果将被删除。</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>用户已取消。</translation>
    </message>
    <message>
        <source>Auto adjustment succeeded.</source>
        <translation>自动调整已完成。</translation>
    </message>
    <message>
        <source>The setting of the reference projector has changed since the adjustment limit was exceeded.</source>
        <translation>由于超出调整极限，基准投影机的设置已更改。</translation>
    </message>
    <message>
        <source>Capture failed.</source>
        <translation>拍摄失败。</translation>
    </message>
    <message>
        <source>Camera startup error.</source>
        <translation>相机启动错误。</translation>
    </message>
    <message>
        <source>The command execution failed.</source>
        <translation>命令执行失败。</translation>
    </message>
    <message>
        <source>Frame detection failed.</source>
        <translation>边框检测失败。</translation>
    </message>
    <message>
        <source>Could not adjust.</source>
        <translation>无法调整。</translation>
    </message>
</context>
<context>
    <name>DialogAutoAdjustSelect</name>
    <message>
        <source>Select the setting to automatically adjust.</source>
        <translation>请选择要自动调整的设置。</translation>
    </message>
    <message>
        <source>Image Log</source>
        <translation>图像日志</translation>
    </message>
    <message>
        <source>Target Projector</source>
        <translation>基准投影机</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>光源调整</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>白平衡</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Black Level</source>
        <translation>黑电平</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>伽马色调</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>均匀性</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>光栅</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ControlAreaWidget</name>
    <message>
        <source>Test Pattern</source>
        <translation>测试图案</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
</context>
</TS>
