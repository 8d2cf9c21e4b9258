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
        <source>The previous file was kept as %1.</source>
        <translation>原文件已保存为 %1。</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>编辑...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input new Projector name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input IP Address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the projector. Is it OK?
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input new layout name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The projector has not been registered in the layout. Please select a projector to register.The layout creation is canceled when the projector addition screen to be displayed next is closed with the Cancel button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input new group name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the layout Is. it OK?
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove a group. Is it OK?
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A layout name cannot contain any of the following charactors:
\</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A group name cannot contain any of the following charactors:
\</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A layout or group with the name you specified already exists.
Specify a different name.</source>
        <translation type="unfinished"></translation>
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
</TS>
