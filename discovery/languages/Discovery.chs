[Language]
Language=Chinese(Simplified)
[FormMain]
bbtnConfig=配置(&C)
bbtnSearch=搜索(&S)
bbtnExit=退出(&E)
btnRefresh=btnRefresh
Search1=搜索(&S)
Config1=配置(&C)
SystemMenu=
[FormTcpip]
Label1=您的电脑与所选设备不在同一子网中。要配置所选设备，您需要更改电脑的 IP 地址，使其与设备位于同一子网。
Label8=适配器(&A):
bbtnOK1=确定(&O)
CheckBoxDhcp=使用 DHCP(&D)
GroupBox1=" IP 地址 "
Label2=IP 地址(&I):
Label5=子网掩码(&U):
StaticText1=
StaticText2=
GroupBox3=" 网关"
Label3=默认网关(&G):
StaticText3=
CheckBoxDns=启用 DNS(&E)
GroupBox2=" DNS "
Label4=主机(&T):
Label6=域(&M):
Label16=DNS 服务器搜索顺序(&S):
StaticText4=
Label11=首选 DNS 服务器(&P):
Label9=备用 DNS 服务器(&L):
StaticText5=
StaticText6=
Label7=域后缀搜索顺序(&F):
Label55=各项之间用逗号(,)分隔。
bbtnOK=确定(&O)
bbtnCancel=取消(&C)
[dialog1]
Label1=Findwell
Label2=版权所有 (C) 2026 Kavex。保留所有权利。
LabAppVer=Version 1.1.0.0
btnOK=确定(&O)
[FormLang]
LabLang=请选择要使用的语言，然后单击“确定”。
btnOK=确定(&O)
btnCancel=取消(&C)
[Messages]
Caption1=设备
Caption3=IP 地址
Caption4=子网掩码
Caption5=打印机
Status=找到的设备数:
