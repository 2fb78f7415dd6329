<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="uk">
<context>
    <name>K720</name>
    <message>
        <source>Вже запущена</source>
        <extracomment>txt::kAlreadyRunning (src/app/app_texts.h)</extracomment>
        <translation>Already running</translation>
    </message>
    <message>
        <source>Зв&apos;язок і дані про ЕККА</source>
        <extracomment>txt::kPageConnect (src/app/app_texts.h)</extracomment>
        <translation>Connection and ECR data</translation>
    </message>
    <message>
        <source>Дані про товари</source>
        <extracomment>txt::kPageGoods (src/app/app_texts.h)</extracomment>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Звіти</source>
        <extracomment>txt::kPageReports (src/app/app_texts.h)
----------
ProfileText::kCaptionC (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Налаштування</source>
        <extracomment>txt::kPageSettings (src/app/app_texts.h)
----------
ProfileText::kCaptionD (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Параметри друку і чека</source>
        <extracomment>txt::kPageReceipt (src/app/app_texts.h)</extracomment>
        <translation>Print and receipt</translation>
    </message>
    <message>
        <source>Повідомлення програми</source>
        <extracomment>txt::kPageMessages (src/app/app_texts.h)</extracomment>
        <translation>Program messages</translation>
    </message>
    <message>
        <source>Порт</source>
        <extracomment>txt::kMenuPort (src/app/app_texts.h)
----------
txt::kPortLabel (src/app/app_texts.h)</extracomment>
        <translation>Port</translation>
    </message>
    <message>
        <source>Відкрити</source>
        <extracomment>txt::kMenuPortOpen (src/app/app_texts.h)
----------
rtxt::kOpen (src/app/reports_page_texts.h)
----------
rtxt::kOpenGoods (src/app/reports_page_texts.h)
----------
rtxt::kOpenWord (src/app/reports_page_texts.h)
----------
GoodsText::kOpenWord (src/goods/goods_texts.cpp)</extracomment>
        <translation>Open</translation>
    </message>
    <message>
        <source>Закрити</source>
        <extracomment>txt::kMenuPortClose (src/app/app_texts.h)</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>Робочий каталог</source>
        <extracomment>txt::kMenuWorkDir (src/app/app_texts.h)</extracomment>
        <translation>Working folder</translation>
    </message>
    <message>
        <source>Показати</source>
        <extracomment>txt::kMenuWorkDirShow (src/app/app_texts.h)</extracomment>
        <translation>Show</translation>
    </message>
    <message>
        <source>Змінити</source>
        <extracomment>txt::kMenuWorkDirChange (src/app/app_texts.h)</extracomment>
        <translation>Change</translation>
    </message>
    <message>
        <source>Відкрити у провіднику Windows</source>
        <extracomment>txt::kMenuWorkDirBrowse (src/app/app_texts.h)</extracomment>
        <translation>Open in the file manager</translation>
    </message>
    <message>
        <source>Активувати шрифт (Arial Unicode)</source>
        <extracomment>txt::kMenuFont (src/app/app_texts.h)</extracomment>
        <translation>Use the font (Arial Unicode)</translation>
    </message>
    <message>
        <source>Про програму</source>
        <extracomment>txt::kMenuAbout (src/app/app_texts.h)
----------
txt::kAboutCaption (src/app/app_texts.h)</extracomment>
        <translation>About</translation>
    </message>
    <message>
        <source>Допомога</source>
        <extracomment>txt::kMenuHelp (src/app/app_texts.h)</extracomment>
        <translation>Help</translation>
    </message>
    <message>
        <source>Зміст довідки</source>
        <extracomment>txt::kMenuHelpContents (src/app/app_texts.h)</extracomment>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Вихід</source>
        <extracomment>txt::kMenuExit (src/app/app_texts.h)
----------
gtxt::kExit (src/app/goods_page_texts.h)
----------
rtxt::kWriteExit (src/app/reports_page_texts.h)
----------
rtxt::kEjExit (src/app/reports_page_texts.h)</extracomment>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Попередження</source>
        <extracomment>txt::kCaptionWarning (src/app/app_texts.h)</extracomment>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Помилка</source>
        <extracomment>txt::kCaptionError (src/app/app_texts.h)
----------
txt::kError (src/app/app_texts.h)
----------
rtxt::kError (src/app/reports_page_texts.h)
----------
SettingsText::kError (src/settings/settings_texts.cpp)
----------
GoodsText::kError (src/goods/goods_texts.cpp)
----------
ecr_txt::kError (src/settings/ecr_texts.h)
----------
ProfileText::kError (src/profiles/profile_texts.cpp)
----------
OpsText::kError (src/goods/goods_ops_texts.cpp)
----------
report_text::kError (src/reports/report_texts.h)</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Інформація</source>
        <extracomment>txt::kCaptionInformation (src/app/app_texts.h)</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Підтвердження</source>
        <extracomment>txt::kCaptionConfirmation (src/app/app_texts.h)</extracomment>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Ви впевнені?</source>
        <extracomment>txt::kSure (src/app/app_texts.h)
----------
GoodsText::kAreYouSure (src/goods/goods_texts.cpp)
----------
OpsText::kAreYouSure (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>Так</source>
        <extracomment>txt::kYes (src/app/app_texts.h)</extracomment>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Ні</source>
        <extracomment>txt::kNo (src/app/app_texts.h)</extracomment>
        <translation>No</translation>
    </message>
    <message>
        <source>Вихід з програми</source>
        <extracomment>txt::kExitQuestion (src/app/app_texts.h)</extracomment>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>Файл не знайдено</source>
        <extracomment>txt::kFileNotFound (src/app/app_texts.h)
----------
GoodsText::kFileNotFound (src/goods/goods_texts.cpp)
----------
ProfileText::kNotFound (src/profiles/profile_texts.cpp)
----------
report_text::kFileNotFound (src/reports/report_texts.h)</extracomment>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Параметри з&apos;єднання</source>
        <extracomment>txt::kConnGroup (src/app/app_texts.h)</extracomment>
        <translation>Connection settings</translation>
    </message>
    <message>
        <source>Підключити</source>
        <extracomment>txt::kConnect (src/app/app_texts.h)
----------
gtxt::kDataOn (src/app/goods_page_texts.h)</extracomment>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Відключити</source>
        <extracomment>txt::kDisconnect (src/app/app_texts.h)
----------
gtxt::kDataOff (src/app/goods_page_texts.h)</extracomment>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <extracomment>txt::kSaveSettings (src/app/app_texts.h)
----------
txt::kPageSave (src/app/app_texts.h)
----------
txt::kMsgSave (src/app/app_texts.h)
----------
txt::kTraceSave (src/app/app_texts.h)
----------
rtxt::kSave (src/app/reports_page_texts.h)</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>Зберегти налаштування</source>
        <extracomment>txt::kSaveSettingsHint (src/app/app_texts.h)</extracomment>
        <translation>Save the settings</translation>
    </message>
    <message>
        <source>Деталі</source>
        <extracomment>txt::kDetails (src/app/app_texts.h)</extracomment>
        <translation>Details</translation>
    </message>
    <message>
        <source>Модель ЕККА</source>
        <extracomment>txt::kModelLabel (src/app/app_texts.h)</extracomment>
        <translation>ECR model</translation>
    </message>
    <message>
        <source>Інтерфейс</source>
        <extracomment>txt::kInterfaceLabel (src/app/app_texts.h)</extracomment>
        <translation>Interface</translation>
    </message>
    <message>
        <source>COM-порт</source>
        <extracomment>txt::kInterfaceRow (src/app/app_texts.h)</extracomment>
        <translation>COM port</translation>
    </message>
    <message>
        <source>Список Com-портів  в ПК </source>
        <extracomment>txt::kPortListHint (src/app/app_texts.h)</extracomment>
        <translation>COM ports of this PC </translation>
    </message>
    <message>
        <source>Номер COM буде записано в розділ [Ports] при збереженні налаштувань</source>
        <extracomment>txt::kPortProposed (src/app/app_texts.h)</extracomment>
        <translation>The COM number is written to [Ports] when the settings are saved</translation>
    </message>
    <message>
        <source>Оновити список доступних COM портів</source>
        <extracomment>txt::kRefreshHint (src/app/app_texts.h)</extracomment>
        <translation>Refresh the list of COM ports</translation>
    </message>
    <message>
        <source>Швидкість</source>
        <extracomment>txt::kBaudLabel (src/app/app_texts.h)</extracomment>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Парність</source>
        <extracomment>txt::kParityLabel (src/app/app_texts.h)</extracomment>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Біти даних</source>
        <extracomment>txt::kByteSizeLabel (src/app/app_texts.h)</extracomment>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Стоп-біти</source>
        <extracomment>txt::kStopBitsLabel (src/app/app_texts.h)</extracomment>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>параметри порту збережені</source>
        <extracomment>txt::kSettingsSaved (src/app/app_texts.h)</extracomment>
        <translation>port settings saved</translation>
    </message>
    <message>
        <source>Вже відкритий</source>
        <extracomment>txt::kAlreadyOpen (src/app/app_texts.h)</extracomment>
        <translation>already open</translation>
    </message>
    <message>
        <source>закритий</source>
        <extracomment>txt::kPortClosed (src/app/app_texts.h)</extracomment>
        <translation>closed</translation>
    </message>
    <message>
        <source>зайнятий</source>
        <extracomment>txt::kPortBusy (src/app/app_texts.h)
----------
OpsText::kPortBusy (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>in use</translation>
    </message>
    <message>
        <source>не відкрито</source>
        <extracomment>txt::kPortNotOpen (src/app/app_texts.h)
----------
OpsText::kPortNotOpen (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>not open</translation>
    </message>
    <message>
        <source>Список COM-портів оновлено</source>
        <extracomment>txt::kPortListUpdated (src/app/app_texts.h)</extracomment>
        <translation>COM port list updated</translation>
    </message>
    <message>
        <source>COM-порт не вибрано</source>
        <extracomment>txt::kNoPortChosen (src/app/app_texts.h)</extracomment>
        <translation>No COM port chosen</translation>
    </message>
    <message>
        <source>ЕККА не ідентифіковано</source>
        <extracomment>txt::kNotIdentified (src/app/app_texts.h)</extracomment>
        <translation>ECR not identified</translation>
    </message>
    <message>
        <source>ЕККА не вибрано</source>
        <extracomment>txt::kNotChosen (src/app/app_texts.h)</extracomment>
        <translation>No ECR chosen</translation>
    </message>
    <message>
        <source>Підключено</source>
        <extracomment>txt::kConnected (src/app/app_texts.h)</extracomment>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Дана модель не підтримується</source>
        <extracomment>txt::kModelNotServed (src/app/app_texts.h)</extracomment>
        <translation>This model is not supported</translation>
    </message>
    <message>
        <source>Отримати</source>
        <extracomment>txt::kPageGet (src/app/app_texts.h)
----------
grtxt::kGet (src/app/goods_register_texts.h)
----------
rtxt::kColGet (src/app/reports_page_texts.h)
----------
rtxt::kGet (src/app/reports_page_texts.h)</extracomment>
        <translation>Get</translation>
    </message>
    <message>
        <source>Отримати дані з ЕККА</source>
        <extracomment>txt::kPageGetHint (src/app/app_texts.h)
----------
OpsText::kReadFromEcr (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Get the data from the ECR</translation>
    </message>
    <message>
        <source>Відправити</source>
        <extracomment>txt::kPageSend (src/app/app_texts.h)</extracomment>
        <translation>Send</translation>
    </message>
    <message>
        <source>Надіслати до ЕККА</source>
        <extracomment>txt::kPageSendHint (src/app/app_texts.h)
----------
grtxt::kSendPageHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Send to the ECR</translation>
    </message>
    <message>
        <source>Зберегти профіль</source>
        <extracomment>txt::kPageSaveHint (src/app/app_texts.h)</extracomment>
        <translation>Save a profile</translation>
    </message>
    <message>
        <source>Завантажити</source>
        <extracomment>txt::kPageLoad (src/app/app_texts.h)</extracomment>
        <translation>Load</translation>
    </message>
    <message>
        <source>Завантажити профіль</source>
        <extracomment>txt::kPageLoadHint (src/app/app_texts.h)
----------
ProfileText::kHintLoadGoods (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Load a profile</translation>
    </message>
    <message>
        <source>Вибрати/Скасувати</source>
        <extracomment>txt::kPageSelect (src/app/app_texts.h)</extracomment>
        <translation>Select/Clear</translation>
    </message>
    <message>
        <source>Вибрати блоки / Скасувати вибір</source>
        <extracomment>txt::kPageSelectHint (src/app/app_texts.h)</extracomment>
        <translation>Select the blocks / clear the selection</translation>
    </message>
    <message>
        <source>Інформація по ЕККА</source>
        <extracomment>txt::kInfoGroup (src/app/app_texts.h)</extracomment>
        <translation>ECR information</translation>
    </message>
    <message>
        <source>Модель</source>
        <extracomment>txt::kInfoModel (src/app/app_texts.h)</extracomment>
        <translation>Model</translation>
    </message>
    <message>
        <source>Версія ПО</source>
        <extracomment>txt::kInfoSoftVersion (src/app/app_texts.h)</extracomment>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>Серійний номер</source>
        <extracomment>txt::kInfoSerNum (src/app/app_texts.h)</extracomment>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Дата виробництва</source>
        <extracomment>txt::kInfoManufactDate (src/app/app_texts.h)</extracomment>
        <translation>Date of manufacture</translation>
    </message>
    <message>
        <source>Серійний номер плати</source>
        <extracomment>txt::kInfoMbsernum (src/app/app_texts.h)
----------
ProfileText::kBoardSerial (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Board serial number</translation>
    </message>
    <message>
        <source>Дата фіскалізації</source>
        <extracomment>txt::kInfoFiscDate (src/app/app_texts.h)</extracomment>
        <translation>Fiscalization date</translation>
    </message>
    <message>
        <source>Фіскальний номер</source>
        <extracomment>txt::kInfoFiscNumber (src/app/app_texts.h)</extracomment>
        <translation>Fiscal number</translation>
    </message>
    <message>
        <source>Номер пристрою</source>
        <extracomment>txt::kInfoDevNum (src/app/app_texts.h)</extracomment>
        <translation>Device number</translation>
    </message>
    <message>
        <source>Поточна дата</source>
        <extracomment>txt::kInfoCurDate (src/app/app_texts.h)</extracomment>
        <translation>Current date</translation>
    </message>
    <message>
        <source>Поточний час</source>
        <extracomment>txt::kInfoCurTime (src/app/app_texts.h)</extracomment>
        <translation>Current time</translation>
    </message>
    <message>
        <source>Дата останнього Z-звіту</source>
        <extracomment>txt::kInfoLastZDate (src/app/app_texts.h)</extracomment>
        <translation>Date of the last Z report</translation>
    </message>
    <message>
        <source>Кількість Z-звітів</source>
        <extracomment>txt::kInfoNumOfZRep (src/app/app_texts.h)</extracomment>
        <translation>Number of Z reports</translation>
    </message>
    <message>
        <source>Кількість змін ставок ПДВ</source>
        <extracomment>txt::kInfoNumTaxRateChg (src/app/app_texts.h)</extracomment>
        <translation>VAT rate changes</translation>
    </message>
    <message>
        <source>Кількість скидань пам&apos;яті</source>
        <extracomment>txt::kInfoNumResets (src/app/app_texts.h)</extracomment>
        <translation>Memory resets</translation>
    </message>
    <message>
        <source>Дата сервісного обслуговування</source>
        <extracomment>txt::kInfoSrvDate (src/app/app_texts.h)
----------
btxt::kSrvDate (src/app/blocks/block_texts.h)</extracomment>
        <translation>Service date</translation>
    </message>
    <message>
        <source>Заблоковано</source>
        <extracomment>txt::kBlocked (src/app/app_texts.h)</extracomment>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>72 години</source>
        <extracomment>txt::k72Hours (src/app/app_texts.h)</extracomment>
        <translation>72 hours</translation>
    </message>
    <message>
        <source>Персоналізація</source>
        <extracomment>txt::kPersonalization (src/app/app_texts.h)</extracomment>
        <translation>Personalization</translation>
    </message>
    <message>
        <source>ЕККА заблоковано: пройшло 72 години з моменту останнього сеансу зв&apos;язку з сервером</source>
        <extracomment>txt::k72HoursHint (src/app/app_texts.h)
----------
ecr_txt::k72HoursHint (src/settings/ecr_texts.h)</extracomment>
        <translation>ECR blocked: 72 hours have passed since its last session with the server</translation>
    </message>
    <message>
        <source>ЕККА заблоковано: відсутня персоналізація</source>
        <extracomment>txt::kPersonalizationHint (src/app/app_texts.h)
----------
ecr_txt::kPersonalizationHint (src/settings/ecr_texts.h)</extracomment>
        <translation>ECR blocked: no personalization</translation>
    </message>
    <message>
        <source>     Статус</source>
        <extracomment>txt::kStatusBlock (src/app/app_texts.h)</extracomment>
        <translation>     Status</translation>
    </message>
    <message>
        <source>Поточна зміна</source>
        <extracomment>txt::kCurrentShift (src/app/app_texts.h)</extracomment>
        <translation>Current shift</translation>
    </message>
    <message>
        <source>Закриті зміни</source>
        <extracomment>txt::kClosedShifts (src/app/app_texts.h)</extracomment>
        <translation>Closed shifts</translation>
    </message>
    <message>
        <source>Стан зміни - відкрита/закрита</source>
        <extracomment>txt::kShiftOpnHint (src/app/app_texts.h)</extracomment>
        <translation>Shift state: open/closed</translation>
    </message>
    <message>
        <source>Номер</source>
        <extracomment>txt::kShiftNum (src/app/app_texts.h)</extracomment>
        <translation>Number</translation>
    </message>
    <message>
        <source>Якщо зміна відкрита - номер зміни</source>
        <extracomment>txt::kShiftNumHint (src/app/app_texts.h)</extracomment>
        <translation>When the shift is open: its number</translation>
    </message>
    <message>
        <source>Початок</source>
        <extracomment>txt::kShiftStart (src/app/app_texts.h)
----------
rtxt::kRangeStart (src/app/reports_page_texts.h)</extracomment>
        <translation>Start</translation>
    </message>
    <message>
        <source>Якщо зміна відкрита - дата початку зміни</source>
        <extracomment>txt::kStrtDateHint (src/app/app_texts.h)</extracomment>
        <translation>When the shift is open: the date it began</translation>
    </message>
    <message>
        <source>Якщо зміна відкрита - час початку зміни</source>
        <extracomment>txt::kStrtTimeHint (src/app/app_texts.h)</extracomment>
        <translation>When the shift is open: the time it began</translation>
    </message>
    <message>
        <source>Тривалість</source>
        <extracomment>txt::kShiftLength (src/app/app_texts.h)</extracomment>
        <translation>Length</translation>
    </message>
    <message>
        <source>Тривалість відкритої зміни</source>
        <extracomment>txt::kShiftLengthHint (src/app/app_texts.h)</extracomment>
        <translation>Length of the open shift</translation>
    </message>
    <message>
        <source>Стан чеку</source>
        <extracomment>txt::kRcptSts (src/app/app_texts.h)</extracomment>
        <translation>Receipt state</translation>
    </message>
    <message>
        <source>0-закритий; 1 - відкритий для продажу; 2-тільки для оплати; 3 - чек для повернення</source>
        <extracomment>txt::kRcptStsHint (src/app/app_texts.h)</extracomment>
        <translation>0 closed; 1 open for sale; 2 payment only; 3 refund receipt</translation>
    </message>
    <message>
        <source>Останній чек N</source>
        <extracomment>txt::kLastClRcpt (src/app/app_texts.h)</extracomment>
        <translation>Last receipt No.</translation>
    </message>
    <message>
        <source>Зареєстрований касир N</source>
        <extracomment>txt::kCashrN (src/app/app_texts.h)</extracomment>
        <translation>Registered cashier No.</translation>
    </message>
    <message>
        <source>Якщо 0 - касир не зареєстрований</source>
        <extracomment>txt::kCashrNHint (src/app/app_texts.h)</extracomment>
        <translation>0: no cashier registered</translation>
    </message>
    <message>
        <source>Перший Z-звіт</source>
        <extracomment>txt::kZ1Date (src/app/app_texts.h)</extracomment>
        <translation>First Z report</translation>
    </message>
    <message>
        <source>Останній Z-звіт N</source>
        <extracomment>txt::kLastZRep (src/app/app_texts.h)</extracomment>
        <translation>Last Z report No.</translation>
    </message>
    <message>
        <source>Останній чек попередньої зміни N</source>
        <extracomment>txt::kLstRcpPreShift (src/app/app_texts.h)</extracomment>
        <translation>Last receipt of the previous shift No.</translation>
    </message>
    <message>
        <source>Залишок фіскальних звітів</source>
        <extracomment>txt::kZRepBalance (src/app/app_texts.h)</extracomment>
        <translation>Fiscal reports left</translation>
    </message>
    <message>
        <source>Відкрита</source>
        <extracomment>txt::kShiftOpen (src/app/app_texts.h)
----------
ecr_txt::kShiftOpen (src/settings/ecr_texts.h)</extracomment>
        <translation>Open</translation>
    </message>
    <message>
        <source>Закрита</source>
        <extracomment>txt::kShiftClosed (src/app/app_texts.h)
----------
ecr_txt::kShiftClosed (src/settings/ecr_texts.h)</extracomment>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Закритий</source>
        <extracomment>txt::kRcptClosed (src/app/app_texts.h)
----------
ecr_txt::kRcptClosed (src/settings/ecr_texts.h)</extracomment>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Продаж</source>
        <extracomment>txt::kRcptSale (src/app/app_texts.h)
----------
ecr_txt::kRcptSale (src/settings/ecr_texts.h)</extracomment>
        <translation>Sale</translation>
    </message>
    <message>
        <source>Оплата</source>
        <extracomment>txt::kRcptPayment (src/app/app_texts.h)
----------
btxt::kPay (src/app/blocks/block_texts.h)
----------
ecr_txt::kRcptPayment (src/settings/ecr_texts.h)</extracomment>
        <translation>Payment</translation>
    </message>
    <message>
        <source>Повернення</source>
        <extracomment>txt::kRcptRefund (src/app/app_texts.h)
----------
btxt::kRefund (src/app/blocks/block_texts.h)
----------
ecr_txt::kRcptRefund (src/settings/ecr_texts.h)</extracomment>
        <translation>Refund</translation>
    </message>
    <message>
        <source>Помилка в даних</source>
        <extracomment>txt::kDataError (src/app/app_texts.h)
----------
ecr_txt::kDataError (src/settings/ecr_texts.h)
----------
kRows{304} (src/link/result_codes.cpp)</extracomment>
        <translation>Data error</translation>
    </message>
    <message>
        <source>Обмін з ЕККА</source>
        <extracomment>txt::kBusyExchange (src/app/app_texts.h)</extracomment>
        <translation>ECR exchange</translation>
    </message>
    <message>
        <source>Підключення</source>
        <extracomment>txt::kBusyConnect (src/app/app_texts.h)</extracomment>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Зміна&gt; 23 годин</source>
        <extracomment>txt::kShift23 (src/app/app_texts.h)</extracomment>
        <translation>Shift &gt; 23 hours</translation>
    </message>
    <message>
        <source>Зміна&gt; 24 годин</source>
        <extracomment>txt::kShift24 (src/app/app_texts.h)</extracomment>
        <translation>Shift &gt; 24 hours</translation>
    </message>
    <message>
        <source>якщо прапорець встановлений</source>
        <extracomment>txt::kIfTicked (src/app/app_texts.h)</extracomment>
        <translation>if ticked</translation>
    </message>
    <message>
        <source>Звіт</source>
        <extracomment>txt::kReport (src/app/app_texts.h)
----------
rtxt::kReport (src/app/reports_page_texts.h)
----------
report_text::kReport (src/reports/report_texts.h)</extracomment>
        <translation>Report</translation>
    </message>
    <message>
        <source>є дані</source>
        <extracomment>txt::kHasData (src/app/app_texts.h)
----------
report_text::kHaveData (src/reports/report_texts.h)</extracomment>
        <translation>has data</translation>
    </message>
    <message>
        <source>Є дані</source>
        <extracomment>txt::kHasDataGroup (src/app/app_texts.h)
----------
rtxt::kColHasData (src/app/reports_page_texts.h)</extracomment>
        <translation>Has data</translation>
    </message>
    <message>
        <source>Зберегти повідомлення в файл</source>
        <extracomment>txt::kMsgSaveHint (src/app/app_texts.h)</extracomment>
        <translation>Save the messages to a file</translation>
    </message>
    <message>
        <source>Очистити</source>
        <extracomment>txt::kMsgClear (src/app/app_texts.h)
----------
txt::kTraceClear (src/app/app_texts.h)
----------
rtxt::kClearGrid (src/app/reports_page_texts.h)</extracomment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистити повідомлення</source>
        <extracomment>txt::kMsgClearHint (src/app/app_texts.h)</extracomment>
        <translation>Clear the messages</translation>
    </message>
    <message>
        <source>Повідомлення дозволити/заборонити </source>
        <extracomment>txt::kMsgEnable (src/app/app_texts.h)</extracomment>
        <translation>Messages on/off </translation>
    </message>
    <message>
        <source>Якщо відмічено, повідомлення дозволені</source>
        <extracomment>txt::kMsgEnableHint (src/app/app_texts.h)</extracomment>
        <translation>When ticked, messages are kept</translation>
    </message>
    <message>
        <source>Збережено</source>
        <extracomment>txt::kLogSaved (src/app/app_texts.h)
----------
GoodsText::kSavedWord (src/goods/goods_texts.cpp)</extracomment>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Очищено</source>
        <extracomment>txt::kLogCleared (src/app/app_texts.h)</extracomment>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>Файл збережений</source>
        <extracomment>txt::kFileSaved (src/app/app_texts.h)
----------
GoodsText::kFileSaved (src/goods/goods_texts.cpp)</extracomment>
        <translation>File saved</translation>
    </message>
    <message>
        <source>Інтерактивний режим </source>
        <extracomment>txt::kConsoleGroup (src/app/app_texts.h)</extracomment>
        <translation>Interactive mode </translation>
    </message>
    <message>
        <source>Додаткові можливості роботи з ЕККА</source>
        <extracomment>txt::kConsoleGroupHint (src/app/app_texts.h)</extracomment>
        <translation>More ways of working with the ECR</translation>
    </message>
    <message>
        <source>Виконати введену команду</source>
        <extracomment>txt::kDoItHint (src/app/app_texts.h)</extracomment>
        <translation>Run the command typed</translation>
    </message>
    <message>
        <source>Сlr</source>
        <extracomment>txt::kClr (src/app/app_texts.h)</extracomment>
        <translation>Clr</translation>
    </message>
    <message>
        <source>Очистити поле виводу</source>
        <extracomment>txt::kClrHint (src/app/app_texts.h)</extracomment>
        <translation>Clear the output</translation>
    </message>
    <message>
        <source>Тестовий режим</source>
        <extracomment>txt::kTestMode (src/app/app_texts.h)</extracomment>
        <translation>Test mode</translation>
    </message>
    <message>
        <source>вимкнений</source>
        <extracomment>txt::kTestModeOff (src/app/app_texts.h)</extracomment>
        <translation>off</translation>
    </message>
    <message>
        <source>Програмування та зчитування ЕККА</source>
        <extracomment>txt::kAboutSubtitle (src/app/app_texts.h)</extracomment>
        <translation>ECR programming and readout</translation>
    </message>
    <message>
        <source>Версія 0.0.0.0</source>
        <extracomment>txt::kAboutVersionDesign (src/app/app_texts.h)</extracomment>
        <translation>Version 0.0.0.0</translation>
    </message>
    <message>
        <source>Розробники K720</source>
        <extracomment>txt::kMakerLine (src/app/app_texts.h)</extracomment>
        <translation>The K720 developers</translation>
    </message>
    <message>
        <source>Поточний каталог</source>
        <extracomment>txt::kCurrentDir (src/app/app_texts.h)</extracomment>
        <translation>Current folder</translation>
    </message>
    <message>
        <source>Вибір каталога</source>
        <extracomment>txt::kDirCaption (src/app/app_texts.h)</extracomment>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Папки : </source>
        <extracomment>txt::kDirFolders (src/app/app_texts.h)</extracomment>
        <translation>Folders : </translation>
    </message>
    <message>
        <source>Вибрати</source>
        <extracomment>txt::kDirChoose (src/app/app_texts.h)</extracomment>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Відміна</source>
        <extracomment>txt::kDirCancel (src/app/app_texts.h)
----------
rtxt::kRangeCancel (src/app/reports_page_texts.h)</extracomment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>     Дата і час</source>
        <extracomment>btxt::kDatTim (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Date and time</translation>
    </message>
    <message>
        <source>     Націнка/Знижка</source>
        <extracomment>btxt::kSurDisc (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Surcharge/Discount</translation>
    </message>
    <message>
        <source>     Типи оплати</source>
        <extracomment>btxt::kPayments (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Payment types</translation>
    </message>
    <message>
        <source>     Касири</source>
        <extracomment>btxt::kCashiers (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Cashiers</translation>
    </message>
    <message>
        <source>     Відділи</source>
        <extracomment>btxt::kDepartments (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Departments</translation>
    </message>
    <message>
        <source>     ПДВ</source>
        <extracomment>btxt::kTax (src/app/blocks/block_texts.h)</extracomment>
        <translation>     VAT</translation>
    </message>
    <message>
        <source>     Паролі</source>
        <extracomment>btxt::kPwd (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Passwords</translation>
    </message>
    <message>
        <source>     Друк заголовку</source>
        <extracomment>btxt::kPrHead (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Receipt header</translation>
    </message>
    <message>
        <source>     Завершальні повідомлення</source>
        <extracomment>btxt::kPrBottom (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Closing messages</translation>
    </message>
    <message>
        <source>     Додаткові  властивості чека</source>
        <extracomment>btxt::kRcptOther (src/app/blocks/block_texts.h)</extracomment>
        <translation>     More receipt properties</translation>
    </message>
    <message>
        <source>     Коментар</source>
        <extracomment>btxt::kComment (src/app/blocks/block_texts.h)</extracomment>
        <translation>     Comment</translation>
    </message>
    <message>
        <source>Дата</source>
        <extracomment>btxt::kDateHint (src/app/blocks/block_texts.h)
----------
rtxt::kDate (src/app/reports_page_texts.h)</extracomment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Час</source>
        <extracomment>btxt::kTimeHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Якщо позначено , час ПК</source>
        <extracomment>btxt::kTimerHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>When ticked: the PC&apos;s time</translation>
    </message>
    <message>
        <source>Каса</source>
        <extracomment>btxt::kDateSet (src/app/blocks/block_texts.h)
----------
btxt::kCashBox (src/app/blocks/block_texts.h)</extracomment>
        <translation>ECR</translation>
    </message>
    <message>
        <source>Якщо позначено , дата до EККA</source>
        <extracomment>btxt::kDateSetHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>When ticked: the date goes to the ECR</translation>
    </message>
    <message>
        <source>Якщо позначено , час до EККA</source>
        <extracomment>btxt::kTimeSetHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>When ticked: the time goes to the ECR</translation>
    </message>
    <message>
        <source>Націнка/знижка - дозволити/заборонити, встановити  значення  </source>
        <extracomment>btxt::kSurDiscHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Surcharge/discount: allow or forbid, set the value  </translation>
    </message>
    <message>
        <source>Націнка</source>
        <extracomment>btxt::kSurcharge (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatSurcharge (src/settings/settings_texts.cpp)</extracomment>
        <translation>Surcharge</translation>
    </message>
    <message>
        <source>Знижка</source>
        <extracomment>btxt::kDiscount (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatDiscount (src/settings/settings_texts.cpp)</extracomment>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Значення</source>
        <extracomment>btxt::kValue (src/app/blocks/block_texts.h)</extracomment>
        <translation>Value</translation>
    </message>
    <message>
        <source>Старший касир</source>
        <extracomment>btxt::kSeniorCashier (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatSeniorPassword (src/settings/settings_texts.cpp)</extracomment>
        <translation>Senior cashier</translation>
    </message>
    <message>
        <source>Адміністратор</source>
        <extracomment>btxt::kAdministrator (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatAdminPassword (src/settings/settings_texts.cpp)</extracomment>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Імена касирів та паролі</source>
        <extracomment>btxt::kCashiersHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cashiers&apos; names and passwords</translation>
    </message>
    <message>
        <source>Касир</source>
        <extracomment>btxt::kCashier (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cashier</translation>
    </message>
    <message>
        <source>Пароль</source>
        <extracomment>btxt::kPassword (src/app/blocks/block_texts.h)</extracomment>
        <translation>Password</translation>
    </message>
    <message>
        <source>Дозволено  касирів</source>
        <extracomment>btxt::kCashiersAllowed (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cashiers allowed</translation>
    </message>
    <message>
        <source>Очистити все</source>
        <extracomment>btxt::kClearAllHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Назви відділів, кількість 64 </source>
        <extracomment>btxt::kDepartmentsHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Department names, 64 of them </translation>
    </message>
    <message>
        <source>Назва відділу</source>
        <extracomment>btxt::kDepartmentName (src/app/blocks/block_texts.h)</extracomment>
        <translation>Department name</translation>
    </message>
    <message>
        <source>Очистити назви всіх відділів</source>
        <extracomment>btxt::kClearDepartmentsHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Clear every department name</translation>
    </message>
    <message>
        <source>Типи  оплати</source>
        <extracomment>btxt::kPaymentsHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Payment types</translation>
    </message>
    <message>
        <source>Внесення</source>
        <extracomment>btxt::kCashIn (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cash in</translation>
    </message>
    <message>
        <source>Винесення</source>
        <extracomment>btxt::kCashOut (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cash out</translation>
    </message>
    <message>
        <source>Лише читання з EККA</source>
        <extracomment>btxt::kReadOnlyHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Only read from the ECR</translation>
    </message>
    <message>
        <source>Множник</source>
        <extracomment>btxt::kFactor (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatFactor (src/settings/settings_texts.cpp)</extracomment>
        <translation>Factor</translation>
    </message>
    <message>
        <source>Дільник</source>
        <extracomment>btxt::kDivider (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatDivider (src/settings/settings_texts.cpp)</extracomment>
        <translation>Divider</translation>
    </message>
    <message>
        <source>Дозвіл комбінованої оплати</source>
        <extracomment>btxt::kCombiPay (src/app/blocks/block_texts.h)</extracomment>
        <translation>Combined payment allowed</translation>
    </message>
    <message>
        <source>Готівка</source>
        <extracomment>btxt::kPaymentNames[0] (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Чек</source>
        <extracomment>btxt::kPaymentNames[1] (src/app/blocks/block_texts.h)
----------
btxt::kReceiptHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Картка</source>
        <extracomment>btxt::kPaymentNames[2] (src/app/blocks/block_texts.h)</extracomment>
        <translation>Card</translation>
    </message>
    <message>
        <source>Тип користувача 0</source>
        <extracomment>btxt::kPaymentNames[3] (src/app/blocks/block_texts.h)</extracomment>
        <translation>User type 0</translation>
    </message>
    <message>
        <source>Тип користувача 1</source>
        <extracomment>btxt::kPaymentNames[4] (src/app/blocks/block_texts.h)</extracomment>
        <translation>User type 1</translation>
    </message>
    <message>
        <source>Тип користувача 2</source>
        <extracomment>btxt::kPaymentNames[5] (src/app/blocks/block_texts.h)</extracomment>
        <translation>User type 2</translation>
    </message>
    <message>
        <source>Тип користувача 3</source>
        <extracomment>btxt::kPaymentNames[6] (src/app/blocks/block_texts.h)</extracomment>
        <translation>User type 3</translation>
    </message>
    <message>
        <source>Тип користувача 4</source>
        <extracomment>btxt::kPaymentNames[7] (src/app/blocks/block_texts.h)</extracomment>
        <translation>User type 4</translation>
    </message>
    <message>
        <source>Лише читання</source>
        <extracomment>btxt::kTaxCheckHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Read only</translation>
    </message>
    <message>
        <source>Дані тільки зчитуються</source>
        <extracomment>btxt::kTaxGroupHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>The data are only read</translation>
    </message>
    <message>
        <source>Номер запису про ПДВ</source>
        <extracomment>btxt::kVatRecNum (src/app/blocks/block_texts.h)</extracomment>
        <translation>VAT record number</translation>
    </message>
    <message>
        <source>Дата запису</source>
        <extracomment>btxt::kVatDate (src/app/blocks/block_texts.h)</extracomment>
        <translation>Record date</translation>
    </message>
    <message>
        <source>Дата запису податкових ставок</source>
        <extracomment>btxt::kVatDateHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Date the tax rates were recorded</translation>
    </message>
    <message>
        <source>ПДВ включено у вартість</source>
        <extracomment>btxt::kVatIncluded (src/app/blocks/block_texts.h)</extracomment>
        <translation>VAT included in the price</translation>
    </message>
    <message>
        <source>Додатковий збір дозволений</source>
        <extracomment>btxt::kLevyAllowed (src/app/blocks/block_texts.h)</extracomment>
        <translation>Levy allowed</translation>
    </message>
    <message>
        <source>Другий алгоритм для підрахунку додаткового збору </source>
        <extracomment>btxt::kLevySecond (src/app/blocks/block_texts.h)</extracomment>
        <translation>Second algorithm for the levy </translation>
    </message>
    <message>
        <source>Ставка ПДВ </source>
        <extracomment>btxt::kVatRate (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatVatRate (src/settings/settings_texts.cpp)</extracomment>
        <translation>VAT rate </translation>
    </message>
    <message>
        <source>Збір</source>
        <extracomment>btxt::kLevy (src/app/blocks/block_texts.h)</extracomment>
        <translation>Levy</translation>
    </message>
    <message>
        <source>Назва збору</source>
        <extracomment>btxt::kLevyName (src/app/blocks/block_texts.h)</extracomment>
        <translation>Levy name</translation>
    </message>
    <message>
        <source>Записати ПДВ</source>
        <extracomment>btxt::kVatWriteHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Write the VAT</translation>
    </message>
    <message>
        <source>Дозволити запис ПДВ</source>
        <extracomment>btxt::kVatPutHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Allow writing the VAT</translation>
    </message>
    <message>
        <source>Нормальний 1X</source>
        <extracomment>btxt::kFonts[0] (src/app/blocks/block_texts.h)</extracomment>
        <translation>Normal 1X</translation>
    </message>
    <message>
        <source>Виділений 1X</source>
        <extracomment>btxt::kFonts[1] (src/app/blocks/block_texts.h)</extracomment>
        <translation>Bold 1X</translation>
    </message>
    <message>
        <source>Нормальний 2X</source>
        <extracomment>btxt::kFonts[2] (src/app/blocks/block_texts.h)</extracomment>
        <translation>Normal 2X</translation>
    </message>
    <message>
        <source>Виділений 2X</source>
        <extracomment>btxt::kFonts[3] (src/app/blocks/block_texts.h)</extracomment>
        <translation>Bold 2X</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <extracomment>btxt::kFont (src/app/blocks/block_texts.h)</extracomment>
        <translation>Font</translation>
    </message>
    <message>
        <source>Дозвіл  друку вибраного рядка</source>
        <extracomment>btxt::kPrintLineHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Print this line</translation>
    </message>
    <message>
        <source> кінцеве повідомлення </source>
        <extracomment>btxt::kClosingMessage (src/app/blocks/block_texts.h)</extracomment>
        <translation> closing message </translation>
    </message>
    <message>
        <source> завершальне повідомлення </source>
        <extracomment>btxt::kFinalMessage (src/app/blocks/block_texts.h)</extracomment>
        <translation> final message </translation>
    </message>
    <message>
        <source>Активне повідомлення</source>
        <extracomment>btxt::kActiveMessage (src/app/blocks/block_texts.h)</extracomment>
        <translation>Active message</translation>
    </message>
    <message>
        <source>Міжчековий інтервал (мм)</source>
        <extracomment>btxt::kRcptInterval (src/app/blocks/block_texts.h)</extracomment>
        <translation>Gap between receipts (mm)</translation>
    </message>
    <message>
        <source>Обмеження суми чека</source>
        <extracomment>btxt::kLimitSum (src/app/blocks/block_texts.h)
----------
SettingsText::kWhatLimit (src/settings/settings_texts.cpp)</extracomment>
        <translation>Receipt sum limit</translation>
    </message>
    <message>
        <source>Ліміт суми по чеку</source>
        <extracomment>btxt::kLimitSumHint (src/app/blocks/block_texts.h)</extracomment>
        <translation>Limit of a receipt&apos;s sum</translation>
    </message>
    <message>
        <source>Заборона друку копії чека</source>
        <extracomment>btxt::kDsblCopy (src/app/blocks/block_texts.h)</extracomment>
        <translation>No receipt copies</translation>
    </message>
    <message>
        <source>Друк копії ЕКЛ зменшеним шрифтом</source>
        <extracomment>btxt::kEctSmallFont (src/app/blocks/block_texts.h)</extracomment>
        <translation>Journal copies in a small font</translation>
    </message>
    <message>
        <source>Коментар за замовчуванням</source>
        <extracomment>btxt::kDefComment (src/app/blocks/block_texts.h)</extracomment>
        <translation>Default comment</translation>
    </message>
    <message>
        <source>Коментар при службовому внесенні/винесенні </source>
        <extracomment>btxt::kCommentInOut (src/app/blocks/block_texts.h)</extracomment>
        <translation>Comment on service cash in/out </translation>
    </message>
    <message>
        <source>Код товару</source>
        <extracomment>gtxt::kColCode (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[2] (src/app/goods_page_texts.h)
----------
OpsText::kGoodsCode (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Item code</translation>
    </message>
    <message>
        <source>Найменування</source>
        <extracomment>gtxt::kColName (src/app/goods_page_texts.h)
----------
rtxt::kRangeName (src/app/reports_page_texts.h)</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ціна</source>
        <extracomment>gtxt::kColPrice (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[6] (src/app/goods_page_texts.h)</extracomment>
        <translation>Price</translation>
    </message>
    <message>
        <source>Відділ</source>
        <extracomment>gtxt::kColDep (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[8] (src/app/goods_page_texts.h)</extracomment>
        <translation>Department</translation>
    </message>
    <message>
        <source>ПДВ</source>
        <extracomment>gtxt::kColTax (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[10] (src/app/goods_page_texts.h)
----------
SettingsText::kVat (src/settings/settings_texts.cpp)</extracomment>
        <translation>VAT</translation>
    </message>
    <message>
        <source>Кількість</source>
        <extracomment>gtxt::kColQty (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[12] (src/app/goods_page_texts.h)
----------
gtxt::kMnChQty (src/app/goods_page_texts.h)
----------
gtxt::kValueCaption (src/app/goods_page_texts.h)
----------
rtxt::kRangeQty (src/app/reports_page_texts.h)
----------
rtxt::kWriteCount (src/app/reports_page_texts.h)
----------
OpsText::kQuantity (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Ваговий</source>
        <extracomment>gtxt::kColDiv (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[14] (src/app/goods_page_texts.h)</extracomment>
        <translation>By weight</translation>
    </message>
    <message>
        <source>Штрих-код</source>
        <extracomment>gtxt::kColBarcode (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[16] (src/app/goods_page_texts.h)
----------
rtxt::kRangeBarcode (src/app/reports_page_texts.h)
----------
rtxt::kEjBarcodes (src/app/reports_page_texts.h)
----------
OpsText::kBarcode (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Підрахунок забор.</source>
        <extracomment>gtxt::kColRecntdsbl (src/app/goods_page_texts.h)</extracomment>
        <translation>No count</translation>
    </message>
    <message>
        <source>Продаж забор.</source>
        <extracomment>gtxt::kColSldsbl (src/app/goods_page_texts.h)</extracomment>
        <translation>No sale</translation>
    </message>
    <message>
        <source>Одиночна продаж</source>
        <extracomment>gtxt::kColSnglsl (src/app/goods_page_texts.h)</extracomment>
        <translation>Single sale</translation>
    </message>
    <message>
        <source>Зміна кількості</source>
        <extracomment>gtxt::kColChQty (src/app/goods_page_texts.h)
----------
gtxt::kChQty (src/app/goods_page_texts.h)
----------
gtxt::kFieldList[24] (src/app/goods_page_texts.h)
----------
OpsText::kQtyChange (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Change quantity</translation>
    </message>
    <message>
        <source>Перший запис</source>
        <extracomment>gtxt::kNavFirst (src/app/goods_page_texts.h)</extracomment>
        <translation>First record</translation>
    </message>
    <message>
        <source>Попередній запис</source>
        <extracomment>gtxt::kNavPrior (src/app/goods_page_texts.h)</extracomment>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>Наступний запис</source>
        <extracomment>gtxt::kNavNext (src/app/goods_page_texts.h)</extracomment>
        <translation>Next record</translation>
    </message>
    <message>
        <source>Останній запис</source>
        <extracomment>gtxt::kNavLast (src/app/goods_page_texts.h)</extracomment>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Вставити запис</source>
        <extracomment>gtxt::kNavInsert (src/app/goods_page_texts.h)</extracomment>
        <translation>Insert a record</translation>
    </message>
    <message>
        <source>Видалити  запис</source>
        <extracomment>gtxt::kNavDelete (src/app/goods_page_texts.h)</extracomment>
        <translation>Delete the record</translation>
    </message>
    <message>
        <source>Змінити запис</source>
        <extracomment>gtxt::kNavEdit (src/app/goods_page_texts.h)</extracomment>
        <translation>Edit the record</translation>
    </message>
    <message>
        <source>Завершення редагування</source>
        <extracomment>gtxt::kNavPost (src/app/goods_page_texts.h)</extracomment>
        <translation>Post the edit</translation>
    </message>
    <message>
        <source>Скасувати редагування</source>
        <extracomment>gtxt::kNavCancel (src/app/goods_page_texts.h)</extracomment>
        <translation>Cancel the edit</translation>
    </message>
    <message>
        <source>Видалити запис</source>
        <extracomment>gtxt::kDeleteRecordQuestion (src/app/goods_page_texts.h)</extracomment>
        <translation>Delete the record</translation>
    </message>
    <message>
        <source>Фільтр</source>
        <extracomment>gtxt::kFilter (src/app/goods_page_texts.h)
----------
GoodsText::kFilter (src/goods/goods_texts.cpp)</extracomment>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Підключення бази товарів</source>
        <extracomment>gtxt::kDataOnHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Open the goods base</translation>
    </message>
    <message>
        <source>Відключити базу</source>
        <extracomment>gtxt::kDataOffHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Close the base</translation>
    </message>
    <message>
        <source>Зберегти як</source>
        <extracomment>gtxt::kSaveAs (src/app/goods_page_texts.h)</extracomment>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Зберегти дані як ...</source>
        <extracomment>gtxt::kSaveAsHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Save the data as ...</translation>
    </message>
    <message>
        <source>Завантажити із</source>
        <extracomment>gtxt::kLoadFrom (src/app/goods_page_texts.h)</extracomment>
        <translation>Load from</translation>
    </message>
    <message>
        <source>Зміна кількості товару в ЕККА</source>
        <extracomment>gtxt::kChQtyHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Change goods quantities in the ECR</translation>
    </message>
    <message>
        <source>Обнулення бази</source>
        <extracomment>gtxt::kClrDb (src/app/goods_page_texts.h)</extracomment>
        <translation>Clear the base</translation>
    </message>
    <message>
        <source>Обнулення бази. Увага, всі дані будуть видалені !!! </source>
        <extracomment>gtxt::kClrDbHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Clear the base. Beware, all data will be deleted !!! </translation>
    </message>
    <message>
        <source>Додаткові параметри</source>
        <extracomment>gtxt::kBaseEtc (src/app/goods_page_texts.h)</extracomment>
        <translation>More settings</translation>
    </message>
    <message>
        <source>Додаткові параметри налаштування бази ЕККА</source>
        <extracomment>gtxt::kBaseEtcHint (src/app/goods_page_texts.h)</extracomment>
        <translation>More settings of the ECR&apos;s goods base</translation>
    </message>
    <message>
        <source>Фільтр </source>
        <extracomment>gtxt::kFilterLabel (src/app/goods_page_texts.h)</extracomment>
        <translation>Filter </translation>
    </message>
    <message>
        <source>Увімкнути/Вимкнути фільтр</source>
        <extracomment>gtxt::kFilterSwitchHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Filter on/off</translation>
    </message>
    <message>
        <source>Поля для  фильтрации данных</source>
        <extracomment>gtxt::kFieldListHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Fields to filter by</translation>
    </message>
    <message>
        <source>Функции</source>
        <extracomment>gtxt::kFuncListHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Functions</translation>
    </message>
    <message>
        <source>Очистити поле</source>
        <extracomment>gtxt::kClearField (src/app/goods_page_texts.h)</extracomment>
        <translation>Clear the field</translation>
    </message>
    <message>
        <source>Очистити поле вводу фільтра</source>
        <extracomment>gtxt::kClearFieldHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Clear the filter input</translation>
    </message>
    <message>
        <source>Назва</source>
        <extracomment>gtxt::kFieldList[4] (src/app/goods_page_texts.h)</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Підрахунок заборонений</source>
        <extracomment>gtxt::kFieldList[18] (src/app/goods_page_texts.h)</extracomment>
        <translation>Count disabled</translation>
    </message>
    <message>
        <source>Продаж, заборонено</source>
        <extracomment>gtxt::kFieldList[20] (src/app/goods_page_texts.h)</extracomment>
        <translation>Sale disabled</translation>
    </message>
    <message>
        <source>Простий продаж </source>
        <extracomment>gtxt::kFieldList[22] (src/app/goods_page_texts.h)</extracomment>
        <translation>Single sale </translation>
    </message>
    <message>
        <source>Встановити фільтр</source>
        <extracomment>gtxt::kMnSetFilter (src/app/goods_page_texts.h)</extracomment>
        <translation>Set the filter</translation>
    </message>
    <message>
        <source>Виділення рядків включити/виключити</source>
        <extracomment>gtxt::kMnMultiSelect (src/app/goods_page_texts.h)</extracomment>
        <translation>Row selection on/off</translation>
    </message>
    <message>
        <source>Виділення рядків,  застосовується для динамічного виділення записів</source>
        <extracomment>gtxt::kMnMultiSelectHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Row selection, for selecting records dynamically</translation>
    </message>
    <message>
        <source>Фільтр динамічного виділення </source>
        <extracomment>gtxt::kMnDynFilter (src/app/goods_page_texts.h)</extracomment>
        <translation>Filter by the dynamic selection </translation>
    </message>
    <message>
        <source>Фільтр для виділених записів (клавіші:&apos;Ctrl&apos;,&apos;Shift&apos;, &apos;Стрілка вверх/вниз&apos;)</source>
        <extracomment>gtxt::kMnDynFilterHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Filter for the selected records (keys: &apos;Ctrl&apos;, &apos;Shift&apos;, &apos;Arrow up/down&apos;)</translation>
    </message>
    <message>
        <source>Виключити фільтр</source>
        <extracomment>gtxt::kMnFilterOff (src/app/goods_page_texts.h)</extracomment>
        <translation>Filter off</translation>
    </message>
    <message>
        <source>Видалити записи</source>
        <extracomment>gtxt::kMnDelete (src/app/goods_page_texts.h)</extracomment>
        <translation>Delete the records</translation>
    </message>
    <message>
        <source>Всі активні записи будуть видалені</source>
        <extracomment>gtxt::kMnDeleteHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Every active record will be deleted</translation>
    </message>
    <message>
        <source>Вибрати всі активні записи</source>
        <extracomment>gtxt::kMnSelectAll (src/app/goods_page_texts.h)</extracomment>
        <translation>Select every active record</translation>
    </message>
    <message>
        <source>Скасувати вибір для всіх активних записів</source>
        <extracomment>gtxt::kMnUnselectAll (src/app/goods_page_texts.h)</extracomment>
        <translation>Unselect every active record</translation>
    </message>
    <message>
        <source>Введіть значення</source>
        <extracomment>gtxt::kValuePrompt (src/app/goods_page_texts.h)</extracomment>
        <translation>Enter the value</translation>
    </message>
    <message>
        <source>Будь-яке поле або поля</source>
        <extracomment>gtxt::kFilterCaption (src/app/goods_page_texts.h)</extracomment>
        <translation>Any field or fields</translation>
    </message>
    <message>
        <source>Введіть вираз фільтра
<byte value="xd"/></source>
        <extracomment>gtxt::kFilterPrompt (src/app/goods_page_texts.h)</extracomment>
        <translation>Enter the filter expression
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Бінарний</source>
        <extracomment>gtxt::kSvBinary (src/app/goods_page_texts.h)</extracomment>
        <translation>Binary</translation>
    </message>
    <message>
        <source>Зберегти активні дані у файлі .Html</source>
        <extracomment>gtxt::kSvHtmlHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Save the active data in an .Html file</translation>
    </message>
    <message>
        <source>Зберегти активні дані у файлі Excel</source>
        <extracomment>gtxt::kSvExcelHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Save the active data in an Excel file</translation>
    </message>
    <message>
        <source>Буфер обміну</source>
        <extracomment>gtxt::kSvClipboard (src/app/goods_page_texts.h)</extracomment>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Зберегти активні дані в буфер обміну. Завантажити із буфера - клавіша Ctrl/V</source>
        <extracomment>gtxt::kSvClipboardHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Save the active data to the clipboard. Load from the clipboard: Ctrl/V</translation>
    </message>
    <message>
        <source>Зберегти активні дані в Excel файл </source>
        <extracomment>gtxt::kSvExcelCHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Save the active data in an Excel file </translation>
    </message>
    <message>
        <source>Імпорт із файлу PLU*.BIN</source>
        <extracomment>gtxt::kLdPlu (src/app/goods_page_texts.h)</extracomment>
        <translation>Import from a PLU*.BIN file</translation>
    </message>
    <message>
        <source>Бінарний файл з даними про товари, які  отримані з ЕККА (PLU*.bin)</source>
        <extracomment>gtxt::kLdPluHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Binary file of the goods read from the ECR (PLU*.bin)</translation>
    </message>
    <message>
        <source>Імпорт із файлу бази</source>
        <extracomment>gtxt::kLdDb (src/app/goods_page_texts.h)</extracomment>
        <translation>Import from a base file</translation>
    </message>
    <message>
        <source>Бінарний файл бази даних</source>
        <extracomment>gtxt::kLdDbHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Binary database file</translation>
    </message>
    <message>
        <source>Імпорт із файлу CSV</source>
        <extracomment>gtxt::kLdCsv (src/app/goods_page_texts.h)</extracomment>
        <translation>Import from a CSV file</translation>
    </message>
    <message>
        <source>Імпорт із файлу XML</source>
        <extracomment>gtxt::kLdXml (src/app/goods_page_texts.h)</extracomment>
        <translation>Import from an XML file</translation>
    </message>
    <message>
        <source>Імпорт із електронної таблиці Excel</source>
        <extracomment>gtxt::kLdSheet (src/app/goods_page_texts.h)</extracomment>
        <translation>Import from an Excel workbook</translation>
    </message>
    <message>
        <source>Поля: x, code; name;price;dep;tax;qty;div;barcode; recntdsbl; sldsbl; snglsl;  chqty;</source>
        <extracomment>gtxt::kLdSheetHint (src/app/goods_page_texts.h)</extracomment>
        <translation>Fields: x, code; name;price;dep;tax;qty;div;barcode; recntdsbl; sldsbl; snglsl;  chqty;</translation>
    </message>
    <message>
        <source>Дата і час</source>
        <extracomment>SettingsText::kDateTime (src/settings/settings_texts.cpp)</extracomment>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Націнка/Знижка</source>
        <extracomment>SettingsText::kSurDisc (src/settings/settings_texts.cpp)</extracomment>
        <translation>Surcharge/Discount</translation>
    </message>
    <message>
        <source>Типи оплати</source>
        <extracomment>SettingsText::kPayments (src/settings/settings_texts.cpp)</extracomment>
        <translation>Payment types</translation>
    </message>
    <message>
        <source>Касири</source>
        <extracomment>rtxt::kCashierBoxes (src/app/reports_page_texts.h)
----------
SettingsText::kCashiers (src/settings/settings_texts.cpp)
----------
report_text::kCashiers (src/reports/report_texts.h)</extracomment>
        <translation>Cashiers</translation>
    </message>
    <message>
        <source>Дозволено касирів </source>
        <extracomment>SettingsText::kCashiersAllowed (src/settings/settings_texts.cpp)</extracomment>
        <translation>Cashiers allowed </translation>
    </message>
    <message>
        <source>Відділи</source>
        <extracomment>SettingsText::kDepartments (src/settings/settings_texts.cpp)</extracomment>
        <translation>Departments</translation>
    </message>
    <message>
        <source>Паролі</source>
        <extracomment>SettingsText::kPasswords (src/settings/settings_texts.cpp)</extracomment>
        <translation>Passwords</translation>
    </message>
    <message>
        <source>Друк заголовку</source>
        <extracomment>SettingsText::kHeader (src/settings/settings_texts.cpp)</extracomment>
        <translation>Receipt header</translation>
    </message>
    <message>
        <source>Кінцеві повідомлення</source>
        <extracomment>SettingsText::kBottom (src/settings/settings_texts.cpp)</extracomment>
        <translation>Closing messages</translation>
    </message>
    <message>
        <source>Додаткові  властивості чека</source>
        <extracomment>SettingsText::kOther (src/settings/settings_texts.cpp)</extracomment>
        <translation>More receipt properties</translation>
    </message>
    <message>
        <source>Коментар</source>
        <extracomment>SettingsText::kComment (src/settings/settings_texts.cpp)
----------
SettingsText::kWhatComment (src/settings/settings_texts.cpp)</extracomment>
        <translation>Comment</translation>
    </message>
    <message>
        <source>ЕККА повідомив дату, яку неможливо прочитати: </source>
        <extracomment>SettingsText::kBadDate (src/settings/settings_texts.cpp)</extracomment>
        <translation>The ECR reported a date that cannot be read: </translation>
    </message>
    <message>
        <source>ЕККА повідомив час, який неможливо прочитати: </source>
        <extracomment>SettingsText::kBadTime (src/settings/settings_texts.cpp)</extracomment>
        <translation>The ECR reported a time that cannot be read: </translation>
    </message>
    <message>
        <source>ЕККА повідомив не число: </source>
        <extracomment>SettingsText::kBadNumber (src/settings/settings_texts.cpp)</extracomment>
        <translation>The ECR reported no number: </translation>
    </message>
    <message>
        <source>Відповідь ЕККА неповна: </source>
        <extracomment>SettingsText::kShortReply (src/settings/settings_texts.cpp)</extracomment>
        <translation>The ECR&apos;s reply is incomplete: </translation>
    </message>
    <message>
        <source>: цей текст не можна передати до ЕККА (він містить &quot;##&quot;, &quot;#&quot; перед &quot;;&quot;, &quot;\&quot; у кінці або переведення рядка)</source>
        <extracomment>SettingsText::kTextRefused (src/settings/settings_texts.cpp)</extracomment>
        <translation>: this text cannot be sent to the ECR (it holds &quot;##&quot;, &quot;#&quot; before &quot;;&quot;, &quot;\&quot; at its end or a line break)</translation>
    </message>
    <message>
        <source>: має бути відсоток від 0 до 99,99, а не </source>
        <extracomment>SettingsText::kBadPercent (src/settings/settings_texts.cpp)</extracomment>
        <translation>: must be a percentage from 0 to 99.99, not </translation>
    </message>
    <message>
        <source>Дата для ЕККА не розпізнана: </source>
        <extracomment>SettingsText::kBadDateToSend (src/settings/settings_texts.cpp)</extracomment>
        <translation>Date for the ECR not understood: </translation>
    </message>
    <message>
        <source>Час для ЕККА не розпізнаний: </source>
        <extracomment>SettingsText::kBadTimeToSend (src/settings/settings_texts.cpp)</extracomment>
        <translation>Time for the ECR not understood: </translation>
    </message>
    <message>
        <source>Відділ </source>
        <extracomment>SettingsText::kWhatDepartment (src/settings/settings_texts.cpp)</extracomment>
        <translation>Department </translation>
    </message>
    <message>
        <source>Тип оплати </source>
        <extracomment>SettingsText::kWhatPayment (src/settings/settings_texts.cpp)</extracomment>
        <translation>Payment type </translation>
    </message>
    <message>
        <source>Рядок заголовка </source>
        <extracomment>SettingsText::kWhatHeaderLine (src/settings/settings_texts.cpp)</extracomment>
        <translation>Header line </translation>
    </message>
    <message>
        <source>Кінцеве повідомлення </source>
        <extracomment>SettingsText::kWhatBottomMessage (src/settings/settings_texts.cpp)</extracomment>
        <translation>Closing message </translation>
    </message>
    <message>
        <source>Міжчековий інтервал</source>
        <extracomment>SettingsText::kWhatInterval (src/settings/settings_texts.cpp)</extracomment>
        <translation>Gap between receipts</translation>
    </message>
    <message>
        <source>Збір </source>
        <extracomment>SettingsText::kWhatLevyRate (src/settings/settings_texts.cpp)</extracomment>
        <translation>Levy </translation>
    </message>
    <message>
        <source>Назва збору </source>
        <extracomment>SettingsText::kWhatLevyName (src/settings/settings_texts.cpp)</extracomment>
        <translation>Levy name </translation>
    </message>
    <message>
        <source>База даних не підключена</source>
        <extracomment>GoodsText::kDbNotConnected (src/goods/goods_texts.cpp)
----------
OpsText::kDbNotConnected (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>The database is not connected</translation>
    </message>
    <message>
        <source>База даних вже підключена</source>
        <extracomment>GoodsText::kDbAlreadyConnected (src/goods/goods_texts.cpp)</extracomment>
        <translation>The database is already connected</translation>
    </message>
    <message>
        <source>записів</source>
        <extracomment>GoodsText::kRecords (src/goods/goods_texts.cpp)
----------
OpsText::kRecordsWord (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>records</translation>
    </message>
    <message>
        <source>в базі</source>
        <extracomment>GoodsText::kInBase (src/goods/goods_texts.cpp)</extracomment>
        <translation>in the base</translation>
    </message>
    <message>
        <source>Всі дані будуть видалені!</source>
        <extracomment>GoodsText::kAllDataDeleted (src/goods/goods_texts.cpp)</extracomment>
        <translation>All data will be deleted!</translation>
    </message>
    <message>
        <source>Немає активних даних </source>
        <extracomment>GoodsText::kNoActiveData (src/goods/goods_texts.cpp)</extracomment>
        <translation>No active data </translation>
    </message>
    <message>
        <source>Неправильні параметри </source>
        <extracomment>GoodsText::kBadParams (src/goods/goods_texts.cpp)</extracomment>
        <translation>Wrong parameters </translation>
    </message>
    <message>
        <source>Фільтр не може бути порожнім рядком</source>
        <extracomment>GoodsText::kFilterEmpty (src/goods/goods_texts.cpp)</extracomment>
        <translation>The filter cannot be empty</translation>
    </message>
    <message>
        <source>Фільтр вимкнений</source>
        <extracomment>GoodsText::kFilterOff (src/goods/goods_texts.cpp)</extracomment>
        <translation>Filter off</translation>
    </message>
    <message>
        <source>Місце для вводу фільтра</source>
        <extracomment>GoodsText::kFilterHint (src/goods/goods_texts.cpp)</extracomment>
        <translation>Type the filter here</translation>
    </message>
    <message>
        <source>Виявлено помилку</source>
        <extracomment>GoodsText::kErrorFound (src/goods/goods_texts.cpp)</extracomment>
        <translation>Error found</translation>
    </message>
    <message>
        <source>код товару</source>
        <extracomment>GoodsText::kGoodsCode (src/goods/goods_texts.cpp)
----------
OpsText::kGoodsCodeLower (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>item code</translation>
    </message>
    <message>
        <source>Поле</source>
        <extracomment>GoodsText::kField (src/goods/goods_texts.cpp)</extracomment>
        <translation>Field</translation>
    </message>
    <message>
        <source>Занадто багато даних</source>
        <extracomment>GoodsText::kTooMuchData (src/goods/goods_texts.cpp)</extracomment>
        <translation>Too much data</translation>
    </message>
    <message>
        <source>Максимальна кількість записів</source>
        <extracomment>GoodsText::kMaxRecords (src/goods/goods_texts.cpp)</extracomment>
        <translation>Maximum number of records</translation>
    </message>
    <message>
        <source>Кількість підготовлених товарів</source>
        <extracomment>GoodsText::kPreparedGoods (src/goods/goods_texts.cpp)</extracomment>
        <translation>Goods prepared</translation>
    </message>
    <message>
        <source>для каси:</source>
        <extracomment>GoodsText::kForEcr (src/goods/goods_texts.cpp)
----------
OpsText::kForEcr (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>for the ECR:</translation>
    </message>
    <message>
        <source>Файл</source>
        <extracomment>rtxt::kFileWord (src/app/reports_page_texts.h)
----------
GoodsText::kFileWord (src/goods/goods_texts.cpp)
----------
ProfileText::kFile (src/profiles/profile_texts.cpp)
----------
report_text::kFile (src/reports/report_texts.h)</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>Максимальне число записів підготовлено</source>
        <extracomment>GoodsText::kMaxPrepared (src/goods/goods_texts.cpp)</extracomment>
        <translation>The maximum number of records was prepared</translation>
    </message>
    <message>
        <source>Неправильний файл</source>
        <extracomment>GoodsText::kBadFile (src/goods/goods_texts.cpp)</extracomment>
        <translation>Wrong file</translation>
    </message>
    <message>
        <source>Немає даних</source>
        <extracomment>GoodsText::kNoData (src/goods/goods_texts.cpp)
----------
kRows{306} (src/link/result_codes.cpp)
----------
report_text::kNoData (src/reports/report_texts.h)</extracomment>
        <translation>No data</translation>
    </message>
    <message>
        <source>Очистити базу даних</source>
        <extracomment>GoodsText::kClearDatabase (src/goods/goods_texts.cpp)</extracomment>
        <translation>Clear the database</translation>
    </message>
    <message>
        <source>База даних обнулена</source>
        <extracomment>GoodsText::kDatabaseCleared (src/goods/goods_texts.cpp)</extracomment>
        <translation>Database cleared</translation>
    </message>
    <message>
        <source>Дані будуть додані до існуючих</source>
        <extracomment>GoodsText::kDataAppended (src/goods/goods_texts.cpp)</extracomment>
        <translation>The data will be added to those there</translation>
    </message>
    <message>
        <source>Запис</source>
        <extracomment>GoodsText::kRecordWord (src/goods/goods_texts.cpp)</extracomment>
        <translation>Record</translation>
    </message>
    <message>
        <source>Операція закінчена</source>
        <extracomment>rtxt::kOperationDone (src/app/reports_page_texts.h)
----------
GoodsText::kOperationDone (src/goods/goods_texts.cpp)</extracomment>
        <translation>Operation finished</translation>
    </message>
    <message>
        <source>Видалення товарів</source>
        <extracomment>GoodsText::kGoodsDeletion (src/goods/goods_texts.cpp)
----------
OpsText::kDeletion (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Goods deletion</translation>
    </message>
    <message>
        <source>Код товару;Результат;</source>
        <extracomment>GoodsText::kCodeResultHeader (src/goods/goods_texts.cpp)</extracomment>
        <translation>Item code;Result;</translation>
    </message>
    <message>
        <source>Число видалених записів про товари</source>
        <extracomment>GoodsText::kDeletedCount (src/goods/goods_texts.cpp)</extracomment>
        <translation>Goods records deleted</translation>
    </message>
    <message>
        <source>Число не видалених записів про товари</source>
        <extracomment>GoodsText::kNotDeletedCount (src/goods/goods_texts.cpp)</extracomment>
        <translation>Goods records not deleted</translation>
    </message>
    <message>
        <source>Неправильне значення</source>
        <extracomment>GoodsText::kBadValue (src/goods/goods_texts.cpp)</extracomment>
        <translation>Wrong value</translation>
    </message>
    <message>
        <source>Файл не є таблицею товарів</source>
        <extracomment>GoodsText::kNotGoodsTable (src/goods/goods_texts.cpp)</extracomment>
        <translation>The file is not a goods table</translation>
    </message>
    <message>
        <source>Операція скасована</source>
        <extracomment>GoodsText::kOperationCancelled (src/goods/goods_texts.cpp)
----------
OpsText::kCancelled (src/goods/goods_ops_texts.cpp)
----------
kRows{314} (src/link/result_codes.cpp)</extracomment>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>Файл бази товарів пошкоджений</source>
        <extracomment>GoodsText::kDamaged (src/goods/goods_texts.cpp)</extracomment>
        <translation>The goods base file is damaged</translation>
    </message>
    <message>
        <source>Диск заповнений</source>
        <extracomment>GoodsText::kDiskFull (src/goods/goods_texts.cpp)</extracomment>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Перевищено обмеження розміру файлу</source>
        <extracomment>GoodsText::kFileSizeLimit (src/goods/goods_texts.cpp)</extracomment>
        <translation>File size limit exceeded</translation>
    </message>
    <message>
        <source>Файл зайнятий іншою програмою</source>
        <extracomment>GoodsText::kFileInUse (src/goods/goods_texts.cpp)</extracomment>
        <translation>The file is held by another program</translation>
    </message>
    <message>
        <source>Помилка читання або запису файлу</source>
        <extracomment>GoodsText::kIoError (src/goods/goods_texts.cpp)</extracomment>
        <translation>File read or write error</translation>
    </message>
    <message>
        <source>Імпорт зупинено</source>
        <extracomment>GoodsText::kImportStopped (src/goods/goods_texts.cpp)</extracomment>
        <translation>Import stopped</translation>
    </message>
    <message>
        <source>Жодного запису не додано</source>
        <extracomment>GoodsText::kNothingAdded (src/goods/goods_texts.cpp)</extracomment>
        <translation>No record added</translation>
    </message>
    <message>
        <source>рядок</source>
        <extracomment>GoodsText::kLineWord (src/goods/goods_texts.cpp)
----------
ProfileText::kLine (src/profiles/profile_texts.cpp)</extracomment>
        <translation>line</translation>
    </message>
    <message>
        <source>поле</source>
        <extracomment>GoodsText::kFieldWord (src/goods/goods_texts.cpp)</extracomment>
        <translation>field</translation>
    </message>
    <message>
        <source>Додано рядків</source>
        <extracomment>GoodsText::kLinesAdded (src/goods/goods_texts.cpp)</extracomment>
        <translation>Lines added</translation>
    </message>
    <message>
        <source>пропущено коротких рядків</source>
        <extracomment>GoodsText::kShortLinesSkipped (src/goods/goods_texts.cpp)</extracomment>
        <translation>short lines skipped</translation>
    </message>
    <message>
        <source>Відхилено записів</source>
        <extracomment>GoodsText::kRecordsRefused (src/goods/goods_texts.cpp)</extracomment>
        <translation>Records refused</translation>
    </message>
    <message>
        <source>буде видалений</source>
        <extracomment>FormatText::kWillBeDeleted (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>will be deleted</translation>
    </message>
    <message>
        <source>буде замінений</source>
        <extracomment>FormatText::kWillBeReplaced (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>will be replaced</translation>
    </message>
    <message>
        <source>Виконання операції</source>
        <extracomment>FormatText::kWorking (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Working</translation>
    </message>
    <message>
        <source>Неможливо зберегти файл</source>
        <extracomment>FormatText::kCannotSave (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Cannot save the file</translation>
    </message>
    <message>
        <source>Записів вибрано для збереження</source>
        <extracomment>FormatText::kChosenForSaving (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>records chosen for saving</translation>
    </message>
    <message>
        <source>Активні дані збережені в буфері обміну.</source>
        <extracomment>FormatText::kClipboardSaved (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>The active data are saved to the clipboard.</translation>
    </message>
    <message>
        <source>Зв&apos;язатися з</source>
        <extracomment>FormatText::kConnectTo (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Connecting to</translation>
    </message>
    <message>
        <source>Неможливо з&apos;єднатися з</source>
        <extracomment>FormatText::kCannotConnect (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Cannot connect to</translation>
    </message>
    <message>
        <source>Не могу выполнить Sql запрос </source>
        <extracomment>FormatText::kCannotQuery (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Cannot run the SQL query </translation>
    </message>
    <message>
        <source>Помилка перетворення</source>
        <extracomment>FormatText::kConversionError (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Conversion error</translation>
    </message>
    <message>
        <source>&quot;Повідомлення програми&quot;</source>
        <extracomment>FormatText::kMessagesPage (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>&quot;Program messages&quot;</translation>
    </message>
    <message>
        <source>Рядок</source>
        <extracomment>FormatText::kRow (src/goods/goods_format_texts.cpp)</extracomment>
        <translation>Line</translation>
    </message>
    <message>
        <source>Виконано</source>
        <extracomment>kRows{0} (src/link/result_codes.cpp)</extracomment>
        <translation>Done</translation>
    </message>
    <message>
        <source>Немає можливості запустити команду</source>
        <extracomment>kRows{1} (src/link/result_codes.cpp)</extracomment>
        <translation>The command cannot be started</translation>
    </message>
    <message>
        <source>Неможливо обробити команду</source>
        <extracomment>kRows{2} (src/link/result_codes.cpp)</extracomment>
        <translation>The command cannot be processed</translation>
    </message>
    <message>
        <source>код команди відсутній</source>
        <extracomment>kRows{3} (src/link/result_codes.cpp)</extracomment>
        <translation>no command code</translation>
    </message>
    <message>
        <source>багато даних в команді</source>
        <extracomment>kRows{4} (src/link/result_codes.cpp)</extracomment>
        <translation>too much data in the command</translation>
    </message>
    <message>
        <source>недостатньо даних в команді</source>
        <extracomment>kRows{5} (src/link/result_codes.cpp)</extracomment>
        <translation>not enough data in the command</translation>
    </message>
    <message>
        <source>помилка при прийомі даних</source>
        <extracomment>kRows{6} (src/link/result_codes.cpp)</extracomment>
        <translation>error receiving the data</translation>
    </message>
    <message>
        <source>неприпустимий ідентифікатор команди</source>
        <extracomment>kRows{7} (src/link/result_codes.cpp)</extracomment>
        <translation>invalid command identifier</translation>
    </message>
    <message>
        <source>неможливо виконати команду</source>
        <extracomment>kRows{8} (src/link/result_codes.cpp)</extracomment>
        <translation>the command cannot be carried out</translation>
    </message>
    <message>
        <source>необхідно зняти Z1 звіт</source>
        <extracomment>kRows{11} (src/link/result_codes.cpp)</extracomment>
        <translation>a Z1 report must be taken</translation>
    </message>
    <message>
        <source>знижки / націнки заборонені</source>
        <extracomment>kRows{12} (src/link/result_codes.cpp)</extracomment>
        <translation>discounts / surcharges forbidden</translation>
    </message>
    <message>
        <source>переповнення по чеку</source>
        <extracomment>kRows{13} (src/link/result_codes.cpp)</extracomment>
        <translation>receipt overflow</translation>
    </message>
    <message>
        <source>команда заборонена</source>
        <extracomment>kRows{14} (src/link/result_codes.cpp)</extracomment>
        <translation>command forbidden</translation>
    </message>
    <message>
        <source>касир не зареєстрований</source>
        <extracomment>kRows{15} (src/link/result_codes.cpp)</extracomment>
        <translation>cashier not registered</translation>
    </message>
    <message>
        <source>негативна сума</source>
        <extracomment>kRows{16} (src/link/result_codes.cpp)</extracomment>
        <translation>negative sum</translation>
    </message>
    <message>
        <source>кількість товару негативна</source>
        <extracomment>kRows{17} (src/link/result_codes.cpp)</extracomment>
        <translation>negative goods quantity</translation>
    </message>
    <message>
        <source>час зміни вичерпано</source>
        <extracomment>kRows{18} (src/link/result_codes.cpp)</extracomment>
        <translation>the shift&apos;s time is up</translation>
    </message>
    <message>
        <source>невірний тип оплати</source>
        <extracomment>kRows{19} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong payment type</translation>
    </message>
    <message>
        <source>неправильна або відсутня ціна</source>
        <extracomment>kRows{20} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong or missing price</translation>
    </message>
    <message>
        <source>невірний параметр на вході команди</source>
        <extracomment>kRows{21} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong parameter of the command</translation>
    </message>
    <message>
        <source>товар знаходиться у відкритому чеку, не можна редагувати</source>
        <extracomment>kRows{22} (src/link/result_codes.cpp)</extracomment>
        <translation>the item is in an open receipt and cannot be edited</translation>
    </message>
    <message>
        <source>некоректно запрограмований товар</source>
        <extracomment>kRows{23} (src/link/result_codes.cpp)</extracomment>
        <translation>item programmed wrongly</translation>
    </message>
    <message>
        <source>невірний або відсутній штрих-код товару</source>
        <extracomment>kRows{24} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong or missing barcode</translation>
    </message>
    <message>
        <source>невірний або відсутній код товару</source>
        <extracomment>kRows{27} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong or missing item code</translation>
    </message>
    <message>
        <source>товар не ваговий (штучний)</source>
        <extracomment>kRows{28} (src/link/result_codes.cpp)</extracomment>
        <translation>item not sold by weight (by piece)</translation>
    </message>
    <message>
        <source>ФП майже заповнена</source>
        <extracomment>kRows{29} (src/link/result_codes.cpp)</extracomment>
        <translation>fiscal memory almost full</translation>
    </message>
    <message>
        <source>ФП заповнена</source>
        <extracomment>kRows{30} (src/link/result_codes.cpp)</extracomment>
        <translation>fiscal memory full</translation>
    </message>
    <message>
        <source>пам&apos;ять ініціалізацій заповнена</source>
        <extracomment>kRows{31} (src/link/result_codes.cpp)</extracomment>
        <translation>initialization memory full</translation>
    </message>
    <message>
        <source>є відкладена операція, оплата заборонена</source>
        <extracomment>kRows{32} (src/link/result_codes.cpp)</extracomment>
        <translation>an operation is pending, payment forbidden</translation>
    </message>
    <message>
        <source>картка клієнта не прийнята</source>
        <extracomment>kRows{33} (src/link/result_codes.cpp)</extracomment>
        <translation>customer card not accepted</translation>
    </message>
    <message>
        <source>не вистачає грошей на здачу</source>
        <extracomment>kRows{34} (src/link/result_codes.cpp)</extracomment>
        <translation>not enough money for the change</translation>
    </message>
    <message>
        <source>заборонена комбінована оплата</source>
        <extracomment>kRows{35} (src/link/result_codes.cpp)</extracomment>
        <translation>combined payment forbidden</translation>
    </message>
    <message>
        <source>неправильний номер касира</source>
        <extracomment>kRows{36} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong cashier number</translation>
    </message>
    <message>
        <source>місця недостатньо</source>
        <extracomment>kRows{37} (src/link/result_codes.cpp)</extracomment>
        <translation>not enough room</translation>
    </message>
    <message>
        <source>немає місця в Журналі</source>
        <extracomment>kRows{38} (src/link/result_codes.cpp)</extracomment>
        <translation>no room in the journal</translation>
    </message>
    <message>
        <source>немає місця в базі товарів</source>
        <extracomment>kRows{39} (src/link/result_codes.cpp)</extracomment>
        <translation>no room in the goods base</translation>
    </message>
    <message>
        <source>немає місця в Архіві</source>
        <extracomment>kRows{40} (src/link/result_codes.cpp)</extracomment>
        <translation>no room in the archive</translation>
    </message>
    <message>
        <source>товар є комплекс</source>
        <extracomment>kRows{41} (src/link/result_codes.cpp)</extracomment>
        <translation>the item is a set</translation>
    </message>
    <message>
        <source>код товару не належить комплексу</source>
        <extracomment>kRows{42} (src/link/result_codes.cpp)</extracomment>
        <translation>the item code is not part of the set</translation>
    </message>
    <message>
        <source>ЕККА зайнятий і не може виконати команду</source>
        <extracomment>kRows{43} (src/link/result_codes.cpp)</extracomment>
        <translation>the ECR is busy and cannot carry out the command</translation>
    </message>
    <message>
        <source>необхідно зняти 510 звіт</source>
        <extracomment>kRows{44} (src/link/result_codes.cpp)</extracomment>
        <translation>a 510 report must be taken</translation>
    </message>
    <message>
        <source>Товар заборонений для продажу</source>
        <extracomment>kRows{49} (src/link/result_codes.cpp)</extracomment>
        <translation>Item forbidden for sale</translation>
    </message>
    <message>
        <source>помилка читання ФП</source>
        <extracomment>kRows{50} (src/link/result_codes.cpp)</extracomment>
        <translation>fiscal memory read error</translation>
    </message>
    <message>
        <source>номер виробника невірний</source>
        <extracomment>kRows{51} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong maker number</translation>
    </message>
    <message>
        <source>помилка запису у флеш</source>
        <extracomment>kRows{52} (src/link/result_codes.cpp)</extracomment>
        <translation>flash write error</translation>
    </message>
    <message>
        <source>товар не можна видалити</source>
        <extracomment>kRows{54} (src/link/result_codes.cpp)</extracomment>
        <translation>the item cannot be deleted</translation>
    </message>
    <message>
        <source>немає даних у фіскальній пам&apos;яті</source>
        <extracomment>kRows{55} (src/link/result_codes.cpp)</extracomment>
        <translation>no data in the fiscal memory</translation>
    </message>
    <message>
        <source>неправильний пароль адміністратора</source>
        <extracomment>kRows{57} (src/link/result_codes.cpp)</extracomment>
        <translation>wrong administrator password</translation>
    </message>
    <message>
        <source>помилка фізичного рівня принтера</source>
        <extracomment>kRows{70} (src/link/result_codes.cpp)</extracomment>
        <translation>printer physical layer error</translation>
    </message>
    <message>
        <source>помилка відповіді принтера</source>
        <extracomment>kRows{71} (src/link/result_codes.cpp)</extracomment>
        <translation>printer reply error</translation>
    </message>
    <message>
        <source>помилка обладнання принтера</source>
        <extracomment>kRows{72} (src/link/result_codes.cpp)</extracomment>
        <translation>printer hardware error</translation>
    </message>
    <message>
        <source>помилка паперу принтера</source>
        <extracomment>kRows{73} (src/link/result_codes.cpp)</extracomment>
        <translation>printer paper error</translation>
    </message>
    <message>
        <source>помилка протоколу принтера</source>
        <extracomment>kRows{74} (src/link/result_codes.cpp)</extracomment>
        <translation>printer protocol error</translation>
    </message>
    <message>
        <source>помилка ініціалізації принтера</source>
        <extracomment>kRows{75} (src/link/result_codes.cpp)</extracomment>
        <translation>printer initialization error</translation>
    </message>
    <message>
        <source>дата сервісного обслуговування перевищена</source>
        <extracomment>kRows{79} (src/link/result_codes.cpp)</extracomment>
        <translation>service date passed</translation>
    </message>
    <message>
        <source>помилка запису в ФП</source>
        <extracomment>kRows{80} (src/link/result_codes.cpp)</extracomment>
        <translation>fiscal memory write error</translation>
    </message>
    <message>
        <source>помилка обміну з модемом</source>
        <extracomment>kRows{81} (src/link/result_codes.cpp)</extracomment>
        <translation>modem exchange error</translation>
    </message>
    <message>
        <source>помилка даних в інтерфейсі</source>
        <extracomment>kRows{82} (src/link/result_codes.cpp)</extracomment>
        <translation>interface data error</translation>
    </message>
    <message>
        <source>Нема паперу</source>
        <extracomment>kRows{97} (src/link/result_codes.cpp)</extracomment>
        <translation>No paper</translation>
    </message>
    <message>
        <source>Неправильна команда</source>
        <extracomment>kRows{300} (src/link/result_codes.cpp)</extracomment>
        <translation>Wrong command</translation>
    </message>
    <message>
        <source>Помилка порту</source>
        <extracomment>kRows{301} (src/link/result_codes.cpp)</extracomment>
        <translation>Port error</translation>
    </message>
    <message>
        <source>Неправильні параметри</source>
        <extracomment>kRows{302} (src/link/result_codes.cpp)</extracomment>
        <translation>Wrong parameters</translation>
    </message>
    <message>
        <source>Неправильна кількість параметрів</source>
        <extracomment>kRows{303} (src/link/result_codes.cpp)</extracomment>
        <translation>Wrong number of parameters</translation>
    </message>
    <message>
        <source>Порт не відкритий</source>
        <extracomment>kRows{305} (src/link/result_codes.cpp)</extracomment>
        <translation>Port not open</translation>
    </message>
    <message>
        <source>Не підтримується</source>
        <extracomment>rtxt::kNotSupported (src/app/reports_page_texts.h)
----------
OpsText::kNotSupported (src/goods/goods_ops_texts.cpp)
----------
kRows{307} (src/link/result_codes.cpp)
----------
report_text::kNotSupported (src/reports/report_texts.h)</extracomment>
        <translation>Not supported</translation>
    </message>
    <message>
        <source>ЕККА зайнята і не може виконати команду</source>
        <extracomment>kRows{308} (src/link/result_codes.cpp)</extracomment>
        <translation>The ECR is busy and cannot carry out the command</translation>
    </message>
    <message>
        <source>Запис заборонений</source>
        <extracomment>kRows{310} (src/link/result_codes.cpp)</extracomment>
        <translation>Writing forbidden</translation>
    </message>
    <message>
        <source>Помилка читання</source>
        <extracomment>kRows{311} (src/link/result_codes.cpp)</extracomment>
        <translation>Read error</translation>
    </message>
    <message>
        <source>Помилка запису</source>
        <extracomment>kRows{312} (src/link/result_codes.cpp)</extracomment>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Неправильний запис ПДВ</source>
        <extracomment>kRows{313} (src/link/result_codes.cpp)</extracomment>
        <translation>Wrong VAT record</translation>
    </message>
    <message>
        <source>Невідомий код помилки</source>
        <extracomment>kDefault (src/link/result_codes.cpp)</extracomment>
        <translation>Unknown error code</translation>
    </message>
    <message>
        <source>Перед командою відкинуто байтів з лінії: </source>
        <extracomment>kDropped (src/link/result_codes.cpp)</extracomment>
        <translation>Bytes discarded from the line before the command: </translation>
    </message>
    <message>
        <source>Обмін перервано: відповідь більша за межу, байтів: </source>
        <extracomment>kReplyTooLarge (src/link/result_codes.cpp)</extracomment>
        <translation>Exchange stopped: the reply passed its bound, bytes: </translation>
    </message>
    <message>
        <source>Обмін перервано: відповідь довша за межу, пакетів: </source>
        <extracomment>kTooManyPackets (src/link/result_codes.cpp)</extracomment>
        <translation>Exchange stopped: the reply passed its bound, packets: </translation>
    </message>
    <message>
        <source>Обмін перервано: забагато байтів, що не складають пакета, межа: </source>
        <extracomment>kNoise (src/link/result_codes.cpp)</extracomment>
        <translation>Exchange stopped: too many bytes that form no packet, bound: </translation>
    </message>
    <message>
        <source>Обмін перервано: ЕККА зайнятий (SYN) довше за межу, мс: </source>
        <extracomment>kSynTooLong (src/link/result_codes.cpp)</extracomment>
        <translation>Exchange stopped: the ECR stayed busy (SYN) past the bound, ms: </translation>
    </message>
    <message>
        <source>по касирам</source>
        <extracomment>report_text::kByCashiers (src/reports/report_texts.h)</extracomment>
        <translation>by cashiers</translation>
    </message>
    <message>
        <source>Збережено в</source>
        <extracomment>rtxt::kSavedIn (src/app/reports_page_texts.h)
----------
OpsText::kSavedIn (src/goods/goods_ops_texts.cpp)
----------
report_text::kSavedIn (src/reports/report_texts.h)</extracomment>
        <translation>Saved in</translation>
    </message>
    <message>
        <source>Фіскальні звіти відсутні</source>
        <extracomment>report_text::kNoFiscalReports (src/reports/report_texts.h)</extracomment>
        <translation>No fiscal reports</translation>
    </message>
    <message>
        <source>Неправильний параметр</source>
        <extracomment>rtxt::kBadParam (src/app/reports_page_texts.h)
----------
OpsText::kBadParameter (src/goods/goods_ops_texts.cpp)
----------
report_text::kBadParam (src/reports/report_texts.h)</extracomment>
        <translation>Wrong parameter</translation>
    </message>
    <message>
        <source>Запис неможливо ідентифікувати</source>
        <extracomment>report_text::kUnidentified (src/reports/report_texts.h)</extracomment>
        <translation>The record cannot be identified</translation>
    </message>
    <message>
        <source>неправильний розмір файлу</source>
        <extracomment>report_text::kBadFileSize (src/reports/report_texts.h)</extracomment>
        <translation>wrong file size</translation>
    </message>
    <message>
        <source>байт</source>
        <extracomment>OpsText::kBytes (src/goods/goods_ops_texts.cpp)
----------
report_text::kBytes (src/reports/report_texts.h)</extracomment>
        <translation>bytes</translation>
    </message>
    <message>
        <source>очікується</source>
        <extracomment>report_text::kExpected (src/reports/report_texts.h)</extracomment>
        <translation>expected</translation>
    </message>
    <message>
        <source>запис обірваний кінцем файлу</source>
        <extracomment>report_text::kCutRecord (src/reports/report_texts.h)</extracomment>
        <translation>record cut off by the end of the file</translation>
    </message>
    <message>
        <source>зміщення</source>
        <extracomment>report_text::kAtOffset (src/reports/report_texts.h)</extracomment>
        <translation>offset</translation>
    </message>
    <message>
        <source>Порівняти</source>
        <extracomment>txt::kPageCompare (src/app/app_texts.h)</extracomment>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Порівняти завантажений профіль з даними ЕККА</source>
        <extracomment>txt::kPageCompareHint (src/app/app_texts.h)</extracomment>
        <translation>Compare the loaded profile with the ECR data</translation>
    </message>
    <message>
        <source>Відмінностей від профілю: </source>
        <extracomment>txt::kCompareCount (src/app/app_texts.h)</extracomment>
        <translation>Differences from the profile: </translation>
    </message>
    <message>
        <source>В ЕККА: </source>
        <extracomment>txt::kCompareInEcr (src/app/app_texts.h)</extracomment>
        <translation>In the ECR: </translation>
    </message>
    <message>
        <source>позначено</source>
        <extracomment>txt::kCompareChecked (src/app/app_texts.h)</extracomment>
        <translation>checked</translation>
    </message>
    <message>
        <source>не позначено</source>
        <extracomment>txt::kCompareUnchecked (src/app/app_texts.h)</extracomment>
        <translation>not checked</translation>
    </message>
    <message>
        <source>не вибрано</source>
        <extracomment>txt::kCompareNone (src/app/app_texts.h)</extracomment>
        <translation>not chosen</translation>
    </message>
    <message>
        <source>Обмін з ЕККА (трасування)</source>
        <extracomment>txt::kTraceGroup (src/app/app_texts.h)</extracomment>
        <translation>ECR exchange (trace)</translation>
    </message>
    <message>
        <source>Кадри до ЕККА (&gt;) і пакети від ЕККА (&lt;): мілісекунди від запуску, байти в hex</source>
        <extracomment>txt::kTraceGroupHint (src/app/app_texts.h)</extracomment>
        <translation>Frames to the ECR (&gt;) and packets from the ECR (&lt;): milliseconds since start, bytes in hex</translation>
    </message>
    <message>
        <source>Зберегти трасування в файл Trace.log</source>
        <extracomment>txt::kTraceSaveHint (src/app/app_texts.h)</extracomment>
        <translation>Save the trace to the file Trace.log</translation>
    </message>
    <message>
        <source>Очистити трасування</source>
        <extracomment>txt::kTraceClearHint (src/app/app_texts.h)</extracomment>
        <translation>Clear the trace</translation>
    </message>
    <message>
        <source>Найстаріші рядки трасування відкинуто</source>
        <extracomment>txt::kTraceDropped (src/app/app_texts.h)</extracomment>
        <translation>The oldest trace lines were dropped</translation>
    </message>
    <message>
        <source>     Виконання звітів</source>
        <extracomment>rtxt::kBlock (src/app/reports_page_texts.h)</extracomment>
        <translation>     Running reports</translation>
    </message>
    <message>
        <source>Звіти-отримати; роздрукувати на ЕККА; виконати; обнулити</source>
        <extracomment>rtxt::kPanelXz (src/app/reports_page_texts.h)</extracomment>
        <translation>Reports - get; print on the ECR; run; clear</translation>
    </message>
    <message>
        <source>Інформація про передачу Z-звітів в ДПС</source>
        <extracomment>rtxt::kPanelDps (src/app/reports_page_texts.h)</extracomment>
        <translation>Sending of Z reports to the tax service</translation>
    </message>
    <message>
        <source>X/Z звіти</source>
        <extracomment>rtxt::kRadioXz (src/app/reports_page_texts.h)</extracomment>
        <translation>X/Z reports</translation>
    </message>
    <message>
        <source>Фіскальні звіти</source>
        <extracomment>rtxt::kRadioFiscal (src/app/reports_page_texts.h)
----------
rtxt::kFiscalReports (src/app/reports_page_texts.h)</extracomment>
        <translation>Fiscal reports</translation>
    </message>
    <message>
        <source>Товари</source>
        <extracomment>rtxt::kRadioGoods (src/app/reports_page_texts.h)</extracomment>
        <translation>Goods</translation>
    </message>
    <message>
        <source>ДПС</source>
        <extracomment>rtxt::kRadioDps (src/app/reports_page_texts.h)</extracomment>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Роздрук на ЕККА</source>
        <extracomment>rtxt::kColPrint (src/app/reports_page_texts.h)</extracomment>
        <translation>Print on ECR</translation>
    </message>
    <message>
        <source>Виконати Обнулити</source>
        <extracomment>rtxt::kColExecute (src/app/reports_page_texts.h)</extracomment>
        <translation>Run Clear</translation>
    </message>
    <message>
        <source>Денний</source>
        <extracomment>rtxt::kRowDaily (src/app/reports_page_texts.h)</extracomment>
        <translation>Daily</translation>
    </message>
    <message>
        <source>По відділах</source>
        <extracomment>rtxt::kRowDepartments (src/app/reports_page_texts.h)</extracomment>
        <translation>By departments</translation>
    </message>
    <message>
        <source>По товарах</source>
        <extracomment>rtxt::kRowGoods (src/app/reports_page_texts.h)</extracomment>
        <translation>By items</translation>
    </message>
    <message>
        <source>По касирах</source>
        <extracomment>rtxt::kRowCashiers (src/app/reports_page_texts.h)</extracomment>
        <translation>By cashiers</translation>
    </message>
    <message>
        <source>По годинах</source>
        <extracomment>rtxt::kRowHours (src/app/reports_page_texts.h)</extracomment>
        <translation>By hours</translation>
    </message>
    <message>
        <source>Е.Ж. по чеках</source>
        <extracomment>rtxt::kRowEjReceipts (src/app/reports_page_texts.h)</extracomment>
        <translation>E-journal by receipts</translation>
    </message>
    <message>
        <source>Ел. журнал</source>
        <extracomment>rtxt::kRowJournal (src/app/reports_page_texts.h)</extracomment>
        <translation>E-journal</translation>
    </message>
    <message>
        <source>Обнулити всі звіти</source>
        <extracomment>rtxt::kZAllHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Clear all reports</translation>
    </message>
    <message>
        <source>Виконати  Z2</source>
        <extracomment>rtxt::kExecuteZ2 (src/app/reports_page_texts.h)</extracomment>
        <translation>Run  Z2</translation>
    </message>
    <message>
        <source>Виконати</source>
        <extracomment>grtxt::kExecute (src/app/goods_register_texts.h)
----------
rtxt::kExecute (src/app/reports_page_texts.h)
----------
rtxt::kExecuteQuestion (src/app/reports_page_texts.h)
----------
rtxt::kRangeOk (src/app/reports_page_texts.h)
----------
rtxt::kWriteOk (src/app/reports_page_texts.h)
----------
rtxt::kEjOk (src/app/reports_page_texts.h)</extracomment>
        <translation>Run</translation>
    </message>
    <message>
        <source>Обнулити</source>
        <extracomment>rtxt::kClear (src/app/reports_page_texts.h)</extracomment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Дані при виконанні звіту Z5, будуть  обнулені ТІЛЬКИ для зареєстрованого касира</source>
        <extracomment>rtxt::kZ5Hint (src/app/reports_page_texts.h)</extracomment>
        <translation>The Z5 report clears the data ONLY for the registered cashier</translation>
    </message>
    <message>
        <source>Будуть видалені всі дані по всіх касирах</source>
        <extracomment>rtxt::kClearX5Hint (src/app/reports_page_texts.h)</extracomment>
        <translation>All data of all cashiers will be deleted</translation>
    </message>
    <message>
        <source>Отримати EJ</source>
        <extracomment>rtxt::kGetEj (src/app/reports_page_texts.h)</extracomment>
        <translation>Get EJ</translation>
    </message>
    <message>
        <source>Відкрити  EJ</source>
        <extracomment>rtxt::kOpenEj (src/app/reports_page_texts.h)</extracomment>
        <translation>Open  EJ</translation>
    </message>
    <message>
        <source>Звіт фіскальної пам&apos;&apos;яті 701</source>
        <extracomment>rtxt::kFiscal701 (src/app/reports_page_texts.h)</extracomment>
        <translation>Fiscal memory report 701</translation>
    </message>
    <message>
        <source>Звіт фіскальної пам&apos;яті по датах 702</source>
        <extracomment>rtxt::kFiscal702 (src/app/reports_page_texts.h)</extracomment>
        <translation>Fiscal memory report by dates 702</translation>
    </message>
    <message>
        <source>Звіт фіскальної пам&apos;яті по датах, скорочений 703</source>
        <extracomment>rtxt::kFiscal703 (src/app/reports_page_texts.h)</extracomment>
        <translation>Fiscal memory report by dates, short 703</translation>
    </message>
    <message>
        <source>Звіт фіскальної пам&apos;яті по номерах 704</source>
        <extracomment>rtxt::kFiscal704 (src/app/reports_page_texts.h)</extracomment>
        <translation>Fiscal memory report by numbers 704</translation>
    </message>
    <message>
        <source>Звіт фіскальної пам&apos;яті по номерах, скорочений 705</source>
        <extracomment>rtxt::kFiscal705 (src/app/reports_page_texts.h)</extracomment>
        <translation>Fiscal memory report by numbers, short 705</translation>
    </message>
    <message>
        <source>Початкове значення дати</source>
        <extracomment>rtxt::kDateFromHint (src/app/reports_page_texts.h)</extracomment>
        <translation>First date</translation>
    </message>
    <message>
        <source>Кінцеве значення дати</source>
        <extracomment>rtxt::kDateToHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Last date</translation>
    </message>
    <message>
        <source>Отримати щоденні звіти з фіскальної пам&apos;яті</source>
        <extracomment>rtxt::kFmFetchLabel (src/app/reports_page_texts.h)</extracomment>
        <translation>Get the daily reports from the fiscal memory</translation>
    </message>
    <message>
        <source>Допустимий діапазон вводу  [1.. 2560 ]</source>
        <extracomment>rtxt::kFmRange (src/app/reports_page_texts.h)</extracomment>
        <translation>Allowed input range  [1.. 2560 ]</translation>
    </message>
    <message>
        <source>При вводі значення, що перевищує кількість звітів виводяться всі, в іншому випадку вказаний запис.</source>
        <extracomment>rtxt::kFmNumberHint (src/app/reports_page_texts.h)</extracomment>
        <translation>A value above the number of reports shows them all, any other value shows that record.</translation>
    </message>
    <message>
        <source>Відкрити файл з фіскальними звітами</source>
        <extracomment>rtxt::kFmOpenLabel (src/app/reports_page_texts.h)</extracomment>
        <translation>Open a file of fiscal reports</translation>
    </message>
    <message>
        <source>Виберіть файл зі звітами з ФП</source>
        <extracomment>rtxt::kFmOpenTitle (src/app/reports_page_texts.h)</extracomment>
        <translation>Choose a file of fiscal memory reports</translation>
    </message>
    <message>
        <source>Записати</source>
        <extracomment>rtxt::kSendGoods (src/app/reports_page_texts.h)
----------
OpsText::kWrite (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Write</translation>
    </message>
    <message>
        <source>Вибрати та передати в ЕККА підготовлені дані про товари</source>
        <extracomment>rtxt::kSendGoodsHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Choose prepared goods data and send them to the ECR</translation>
    </message>
    <message>
        <source>Відкрити файл з товарами в таблиці звітів</source>
        <extracomment>rtxt::kOpenGoodsHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Open a goods file in the report grid</translation>
    </message>
    <message>
        <source>*.CSV  (з &quot;;&quot;  для розділення полів)</source>
        <extracomment>rtxt::kViewAnyCsv (src/app/reports_page_texts.h)</extracomment>
        <translation>*.CSV  (with &quot;;&quot;  to separate fields)</translation>
    </message>
    <message>
        <source>Додати/Оновити PLU</source>
        <extracomment>rtxt::kAddUpdatePlu (src/app/reports_page_texts.h)</extracomment>
        <translation>Add/Update PLU</translation>
    </message>
    <message>
        <source>Записати PLU</source>
        <extracomment>rtxt::kWritePlu (src/app/reports_page_texts.h)</extracomment>
        <translation>Write PLU</translation>
    </message>
    <message>
        <source>байт після останнього запису не показано</source>
        <extracomment>rtxt::kBytesLeft (src/app/reports_page_texts.h)</extracomment>
        <translation>bytes after the last record not shown</translation>
    </message>
    <message>
        <source>Збережено в буфері обміну</source>
        <extracomment>rtxt::kSavedInClipboard (src/app/reports_page_texts.h)</extracomment>
        <translation>Saved to the clipboard</translation>
    </message>
    <message>
        <source>Ви дійсно хочете обнулити цей звіт?</source>
        <extracomment>rtxt::kClearQuestion (src/app/reports_page_texts.h)</extracomment>
        <translation>Do you really want to clear this report?</translation>
    </message>
    <message>
        <source>Показати сітку</source>
        <extracomment>rtxt::kGridLines (src/app/reports_page_texts.h)</extracomment>
        <translation>Show grid</translation>
    </message>
    <message>
        <source>Висота рядка</source>
        <extracomment>rtxt::kRowHeightHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Row height</translation>
    </message>
    <message>
        <source>Вставити рядок в текучій позиції</source>
        <extracomment>rtxt::kInsRowHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Insert a row at the current position</translation>
    </message>
    <message>
        <source>Авторозмір</source>
        <extracomment>rtxt::kAutosize (src/app/reports_page_texts.h)</extracomment>
        <translation>Autosize</translation>
    </message>
    <message>
        <source>Приховати</source>
        <extracomment>rtxt::kHide (src/app/reports_page_texts.h)</extracomment>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Всі</source>
        <extracomment>rtxt::kAll (src/app/reports_page_texts.h)</extracomment>
        <translation>All</translation>
    </message>
    <message>
        <source>Видалити все</source>
        <extracomment>rtxt::kClearGridHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Зберегти документ як файл ...</source>
        <extracomment>rtxt::kSaveHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Save the document as a file ...</translation>
    </message>
    <message>
        <source>Зберегти як текст</source>
        <extracomment>rtxt::kSaveText (src/app/reports_page_texts.h)</extracomment>
        <translation>Save as text</translation>
    </message>
    <message>
        <source>Роздільник - знак табуляції</source>
        <extracomment>rtxt::kSaveTextHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Separator - the tab character</translation>
    </message>
    <message>
        <source>Зберегти як файл .CSV </source>
        <extracomment>rtxt::kSaveCsv (src/app/reports_page_texts.h)</extracomment>
        <translation>Save as a .CSV file </translation>
    </message>
    <message>
        <source>Зберегти до буфера обміну</source>
        <extracomment>rtxt::kSaveClipboard (src/app/reports_page_texts.h)</extracomment>
        <translation>Save to the clipboard</translation>
    </message>
    <message>
        <source>Вивантаження з буфера обміну Ctrl/v</source>
        <extracomment>rtxt::kSaveClipboardHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Paste from the clipboard: Ctrl/v</translation>
    </message>
    <message>
        <source>Друк</source>
        <extracomment>rtxt::kPrint (src/app/reports_page_texts.h)</extracomment>
        <translation>Print</translation>
    </message>
    <message>
        <source>Документ на принтер</source>
        <extracomment>rtxt::kPrintHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Document to the printer</translation>
    </message>
    <message>
        <source>Оборот по годинах</source>
        <extracomment>rtxt::kChartHours (src/app/reports_page_texts.h)</extracomment>
        <translation>Turnover by hours</translation>
    </message>
    <message>
        <source>Продажі по відділах</source>
        <extracomment>rtxt::kChartDepartments (src/app/reports_page_texts.h)</extracomment>
        <translation>Sales by departments</translation>
    </message>
    <message>
        <source>Оборот</source>
        <extracomment>rtxt::kChartTurnover (src/app/reports_page_texts.h)</extracomment>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>продаж</source>
        <extracomment>rtxt::kChartSales (src/app/reports_page_texts.h)</extracomment>
        <translation>sales</translation>
    </message>
    <message>
        <source>повернення</source>
        <extracomment>rtxt::kChartReturns (src/app/reports_page_texts.h)</extracomment>
        <translation>returns</translation>
    </message>
    <message>
        <source>Діапазон вводу</source>
        <extracomment>rtxt::kRangeCaption (src/app/reports_page_texts.h)</extracomment>
        <translation>Input range</translation>
    </message>
    <message>
        <source>Кінець</source>
        <extracomment>rtxt::kRangeEnd (src/app/reports_page_texts.h)</extracomment>
        <translation>End</translation>
    </message>
    <message>
        <source>Початкове значення</source>
        <extracomment>rtxt::kRangeStartHint (src/app/reports_page_texts.h)</extracomment>
        <translation>First value</translation>
    </message>
    <message>
        <source>Кінцеве значення</source>
        <extracomment>rtxt::kRangeEndHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Last value</translation>
    </message>
    <message>
        <source>Передавати / Не передавати найменування товару</source>
        <extracomment>rtxt::kRangeNameHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Send / Do not send the item name</translation>
    </message>
    <message>
        <source>Передавати / Не передавати штрих-код товару</source>
        <extracomment>rtxt::kRangeBarcodeHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Send / Do not send the item barcode</translation>
    </message>
    <message>
        <source>Передавати / Не передавати залишок товару</source>
        <extracomment>rtxt::kRangeQtyHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Send / Do not send the item stock</translation>
    </message>
    <message>
        <source>Запис товарів в ЕККА</source>
        <extracomment>rtxt::kWriteCaption (src/app/reports_page_texts.h)
----------
OpsText::kWriteDialogTitle (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Writing goods to the ECR</translation>
    </message>
    <message>
        <source>Додавання/Оновлення</source>
        <extracomment>rtxt::kWriteAddUpdate (src/app/reports_page_texts.h)</extracomment>
        <translation>Add/Update</translation>
    </message>
    <message>
        <source>Додавання/оновлення товарів</source>
        <extracomment>rtxt::kWriteAddUpdateHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Add/update goods items</translation>
    </message>
    <message>
        <source>Запис бази</source>
        <extracomment>rtxt::kWriteBase (src/app/reports_page_texts.h)</extracomment>
        <translation>Write the base</translation>
    </message>
    <message>
        <source>Запис бази
Можна задати зміщення - позицію, з якої почнеться запис.
Цей метод швидший: товари записуються без пошуку товару з тим самим кодом,
поверх існуючої бази.
Можна виконувати лише після ОБНУЛЕННЯ всі звітів.</source>
        <extracomment>rtxt::kWriteBaseHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Write the base
An offset may be set - the position the writing starts at.
This method is faster: items are written without looking for an item with the same code,
over the existing base.
It may be run only after CLEARING all reports.</translation>
    </message>
    <message>
        <source>Поточна позиція для запису</source>
        <extracomment>rtxt::kWriteOffsetHint (src/app/reports_page_texts.h)</extracomment>
        <translation>Current position to write at</translation>
    </message>
    <message>
        <source>Параметри зчитування електронного журналу</source>
        <extracomment>rtxt::kEjCaption (src/app/reports_page_texts.h)</extracomment>
        <translation>E-journal reading parameters</translation>
    </message>
    <message>
        <source>Виберіть потрібні параметри</source>
        <extracomment>rtxt::kEjHeadline1 (src/app/reports_page_texts.h)</extracomment>
        <translation>Choose the parameters</translation>
    </message>
    <message>
        <source>для формування звіту</source>
        <extracomment>rtxt::kEjHeadline2 (src/app/reports_page_texts.h)</extracomment>
        <translation>for the report</translation>
    </message>
    <message>
        <source>Весь журнал</source>
        <extracomment>rtxt::kEjWhole (src/app/reports_page_texts.h)</extracomment>
        <translation>Whole journal</translation>
    </message>
    <message>
        <source>По чеках</source>
        <extracomment>rtxt::kEjByReceipts (src/app/reports_page_texts.h)</extracomment>
        <translation>By receipts</translation>
    </message>
    <message>
        <source>По записах</source>
        <extracomment>rtxt::kEjByRecords (src/app/reports_page_texts.h)</extracomment>
        <translation>By records</translation>
    </message>
    <message>
        <source>Чеки</source>
        <extracomment>rtxt::kEjReceipts (src/app/reports_page_texts.h)</extracomment>
        <translation>Receipts</translation>
    </message>
    <message>
        <source>Записи</source>
        <extracomment>rtxt::kEjRecords (src/app/reports_page_texts.h)</extracomment>
        <translation>Records</translation>
    </message>
    <message>
        <source>Початковий номер</source>
        <extracomment>rtxt::kEjFirst (src/app/reports_page_texts.h)</extracomment>
        <translation>First number</translation>
    </message>
    <message>
        <source>Кінцевий номер</source>
        <extracomment>rtxt::kEjLast (src/app/reports_page_texts.h)</extracomment>
        <translation>Last number</translation>
    </message>
    <message>
        <source>Тільки чеки</source>
        <extracomment>rtxt::kEjReceiptsOnly (src/app/reports_page_texts.h)</extracomment>
        <translation>Receipts only</translation>
    </message>
    <message>
        <source>Назва товару</source>
        <extracomment>rtxt::kEjNames (src/app/reports_page_texts.h)</extracomment>
        <translation>Item name</translation>
    </message>
    <message>
        <source>порожній</source>
        <extracomment>ProfileText::kEmpty (src/profiles/profile_texts.cpp)</extracomment>
        <translation>empty</translation>
    </message>
    <message>
        <source>Профіль збережений</source>
        <extracomment>ProfileText::kSaved (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Profile saved</translation>
    </message>
    <message>
        <source>Профіль завантажений</source>
        <extracomment>ProfileText::kLoaded (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Profile loaded</translation>
    </message>
    <message>
        <source>для сторінки</source>
        <extracomment>ProfileText::kForPage (src/profiles/profile_texts.cpp)</extracomment>
        <translation>for the page</translation>
    </message>
    <message>
        <source>Немає збережених даних</source>
        <extracomment>ProfileText::kNoData (src/profiles/profile_texts.cpp)</extracomment>
        <translation>No saved data</translation>
    </message>
    <message>
        <source>існує</source>
        <extracomment>ProfileText::kExists (src/profiles/profile_texts.cpp)</extracomment>
        <translation>exists</translation>
    </message>
    <message>
        <source>Копіювання</source>
        <extracomment>ProfileText::kCopying (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Copying</translation>
    </message>
    <message>
        <source>Файл перейменований</source>
        <extracomment>ProfileText::kRenamed (src/profiles/profile_texts.cpp)</extracomment>
        <translation>File renamed</translation>
    </message>
    <message>
        <source>Зв&apos;язок та дані</source>
        <extracomment>ProfileText::kCaptionA (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Connection and data</translation>
    </message>
    <message>
        <source>Параметри друку та чека</source>
        <extracomment>ProfileText::kCaptionE (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Print and receipt parameters</translation>
    </message>
    <message>
        <source>Виберіть файл (Zip)</source>
        <extracomment>ProfileText::kOpenTitle (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Choose a file (Zip)</translation>
    </message>
    <message>
        <source>Завантажити профіль із файлу</source>
        <extracomment>ProfileText::kHintLoadReceipt (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Load a profile from a file</translation>
    </message>
    <message>
        <source>Зберегти профіль - Зберігається тільки база даних</source>
        <extracomment>ProfileText::kHintSaveGoods (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Save a profile - Only the database is saved</translation>
    </message>
    <message>
        <source>Зберегти профіль бази даних</source>
        <extracomment>ProfileText::kMenuSaveGoods (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Save a database profile</translation>
    </message>
    <message>
        <source>Завантажити профіль бази даних</source>
        <extracomment>ProfileText::kMenuLoadGoods (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Load a database profile</translation>
    </message>
    <message>
        <source>не може бути ім&apos;ям файлу (роздільник теки, &quot;..&quot;, &quot;:&quot; або керуючий символ): </source>
        <extracomment>ProfileText::kBadSerial (src/profiles/profile_texts.cpp)</extracomment>
        <translation>cannot be a file name (folder separator, &quot;..&quot;, &quot;:&quot; or control character): </translation>
    </message>
    <message>
        <source>Архів відхилено, з нього нічого не записано: запис </source>
        <extracomment>ProfileText::kArchiveRefused (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Archive refused, nothing written from it: entry </translation>
    </message>
    <message>
        <source>лежить у теці</source>
        <extracomment>ProfileText::kWhyFolder (src/profiles/profile_texts.cpp)</extracomment>
        <translation>lies in a folder</translation>
    </message>
    <message>
        <source>містить &quot;..&quot;</source>
        <extracomment>ProfileText::kWhyDotDot (src/profiles/profile_texts.cpp)</extracomment>
        <translation>contains &quot;..&quot;</translation>
    </message>
    <message>
        <source>називає диск</source>
        <extracomment>ProfileText::kWhyDrive (src/profiles/profile_texts.cpp)</extracomment>
        <translation>names a drive</translation>
    </message>
    <message>
        <source>має абсолютний шлях</source>
        <extracomment>ProfileText::kWhyAbsolute (src/profiles/profile_texts.cpp)</extracomment>
        <translation>has an absolute path</translation>
    </message>
    <message>
        <source>є посиланням</source>
        <extracomment>ProfileText::kWhyLink (src/profiles/profile_texts.cpp)</extracomment>
        <translation>is a link</translation>
    </message>
    <message>
        <source>не має імені</source>
        <extracomment>ProfileText::kWhyNoName (src/profiles/profile_texts.cpp)</extracomment>
        <translation>has no name</translation>
    </message>
    <message>
        <source>містить керуючий символ</source>
        <extracomment>ProfileText::kWhyControl (src/profiles/profile_texts.cpp)</extracomment>
        <translation>contains a control character</translation>
    </message>
    <message>
        <source>трапляється двічі</source>
        <extracomment>ProfileText::kWhyTwice (src/profiles/profile_texts.cpp)</extracomment>
        <translation>occurs twice</translation>
    </message>
    <message>
        <source>Неможливо прочитати архів </source>
        <extracomment>ProfileText::kArchiveUnreadable (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Cannot read the archive </translation>
    </message>
    <message>
        <source>Неможливо прочитати запис </source>
        <extracomment>ProfileText::kEntryUnreadable (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Cannot read the entry </translation>
    </message>
    <message>
        <source>Запис завеликий: </source>
        <extracomment>ProfileText::kEntryTooLarge (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Entry too large: </translation>
    </message>
    <message>
        <source>Неможливо записати архів </source>
        <extracomment>ProfileText::kArchiveNotWritten (src/profiles/profile_texts.cpp)</extracomment>
        <translation>Cannot write the archive </translation>
    </message>
    <message>
        <source>профіль не збережено</source>
        <extracomment>ProfileText::kNotSaved (src/profiles/profile_texts.cpp)</extracomment>
        <translation>profile not saved</translation>
    </message>
    <message>
        <source>профіль не завантажено</source>
        <extracomment>ProfileText::kNotLoaded (src/profiles/profile_texts.cpp)</extracomment>
        <translation>profile not loaded</translation>
    </message>
    <message>
        <source>файл закінчується до рядка </source>
        <extracomment>ProfileText::kTooFewLines (src/profiles/profile_texts.cpp)</extracomment>
        <translation>the file ends before line </translation>
    </message>
    <message>
        <source>не число: </source>
        <extracomment>ProfileText::kNotNumber (src/profiles/profile_texts.cpp)</extracomment>
        <translation>not a number: </translation>
    </message>
    <message>
        <source>поза межами від </source>
        <extracomment>ProfileText::kOutOfRange (src/profiles/profile_texts.cpp)</extracomment>
        <translation>out of the range </translation>
    </message>
    <message>
        <source>не дата дд.мм.рррр: </source>
        <extracomment>ProfileText::kNotDate (src/profiles/profile_texts.cpp)</extracomment>
        <translation>not a date dd.mm.yyyy: </translation>
    </message>
    <message>
        <source>не час гг:хх:сс: </source>
        <extracomment>ProfileText::kNotTime (src/profiles/profile_texts.cpp)</extracomment>
        <translation>not a time hh:mm:ss: </translation>
    </message>
    <message>
        <source>містить символ, якого немає в кодовій сторінці 1251: </source>
        <extracomment>ProfileText::kNotCp1251 (src/profiles/profile_texts.cpp)</extracomment>
        <translation>contains a character code page 1251 lacks: </translation>
    </message>
    <message>
        <source>містить переведення рядка</source>
        <extracomment>ProfileText::kLineBreak (src/profiles/profile_texts.cpp)</extracomment>
        <translation>contains a line break</translation>
    </message>
    <message>
        <source>не текст UTF-16 (непарна кількість байтів або пошкоджена пара)</source>
        <extracomment>ProfileText::kBadEncoding (src/profiles/profile_texts.cpp)</extracomment>
        <translation>not UTF-16 text (odd number of bytes or a broken pair)</translation>
    </message>
    <message>
        <source>goods.cds не замінено</source>
        <extracomment>ProfileText::kGoodsNotReplaced (src/profiles/profile_texts.cpp)</extracomment>
        <translation>goods.cds not replaced</translation>
    </message>
    <message>
        <source>немає права відкрити порт. Запустіть програму від імені користувача, якому дозволено працювати з портом</source>
        <extracomment>kNoAccessText (src/link/port_fault.cpp)</extracomment>
        <translation>no right to open the port. Run the program as a user who is allowed to use the port</translation>
    </message>
    <message>
        <source>порт не знайдено. Перевірте номер порту і кабель</source>
        <extracomment>kNoDeviceText (src/link/port_fault.cpp)</extracomment>
        <translation>port not found. Check the port number and the cable</translation>
    </message>
    <message>
        <source>немає права відкрити порт. Додайте користувача до групи %1 (sudo usermod -aG %1 $USER) і увійдіть у систему знову</source>
        <extracomment>kNoAccessText (src/link/port_fault.cpp)</extracomment>
        <translation>no right to open the port. Add the user to the group %1 (sudo usermod -aG %1 $USER) and log in again</translation>
    </message>
    <message>
        <source>пристрій не знайдено. Перевірте кабель і пристрій цього COM-порту (розділ [Ports] файлу k720.ini)</source>
        <extracomment>kNoDeviceText (src/link/port_fault.cpp)</extracomment>
        <translation>device not found. Check the cable and the device of this COM port (section [Ports] of k720.ini)</translation>
    </message>
    <message>
        <source>порт зайнятий іншою програмою. Закрийте її і підключіться знову</source>
        <extracomment>kBusyText (src/link/port_fault.cpp)</extracomment>
        <translation>port busy with another program. Close it and connect again</translation>
    </message>
    <message>
        <source> Отримати дані від ЕККА</source>
        <extracomment>grtxt::kGetPageHint (src/app/goods_register_texts.h)</extracomment>
        <translation> Get data from the ECR</translation>
    </message>
    <message>
        <source>Передати активні дані в ЕККА.</source>
        <extracomment>grtxt::kCombPutHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Send the active data to the ECR.</translation>
    </message>
    <message>
        <source>Отримати список товарів із ЕККА</source>
        <extracomment>grtxt::kCombGetHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Get the list of goods from the ECR</translation>
    </message>
    <message>
        <source>Зміна кількості товару, передається в ЕККА  код товару і кількість.</source>
        <extracomment>grtxt::kPutQtyHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Change of goods quantity: the goods code and the quantity go to the ECR.</translation>
    </message>
    <message>
        <source>Підготовка даних для зміни кількості товарів в ЕККА</source>
        <extracomment>grtxt::kMnQtyPrepare (src/app/goods_register_texts.h)</extracomment>
        <translation>Prepare data for changing goods quantities in the ECR</translation>
    </message>
    <message>
        <source>Передати кількість товарів в ЕККА </source>
        <extracomment>grtxt::kMnQtySend (src/app/goods_register_texts.h)</extracomment>
        <translation>Send goods quantities to the ECR </translation>
    </message>
    <message>
        <source>Створити файл даних </source>
        <extracomment>grtxt::kMnBinCreate (src/app/goods_register_texts.h)</extracomment>
        <translation>Create data file </translation>
    </message>
    <message>
        <source>Відправити підготовлені дані в ЕККА</source>
        <extracomment>grtxt::kMnBinSend (src/app/goods_register_texts.h)</extracomment>
        <translation>Send prepared data to the ECR</translation>
    </message>
    <message>
        <source>     Видалення  товарів</source>
        <extracomment>grtxt::kDeleteGroup (src/app/goods_register_texts.h)</extracomment>
        <translation>     Goods deletion</translation>
    </message>
    <message>
        <source>Видалення товарів  по вибраному користувачем  методу</source>
        <extracomment>grtxt::kDeleteGroupHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Delete goods by the method the user chooses</translation>
    </message>
    <message>
        <source>Код номер</source>
        <extracomment>grtxt::kDelCode (src/app/goods_register_texts.h)</extracomment>
        <translation>Code number</translation>
    </message>
    <message>
        <source>Видалити товар по коду  (артикулу)</source>
        <extracomment>grtxt::kDelCodeHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Delete goods by code (article)</translation>
    </message>
    <message>
        <source>Штрих-код значення</source>
        <extracomment>grtxt::kDelBarcode (src/app/goods_register_texts.h)</extracomment>
        <translation>Barcode value</translation>
    </message>
    <message>
        <source>Видалити товар по штрих-коду</source>
        <extracomment>grtxt::kDelBarcodeHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Delete goods by barcode</translation>
    </message>
    <message>
        <source>Коди діапазон</source>
        <extracomment>grtxt::kDelRange (src/app/goods_register_texts.h)</extracomment>
        <translation>Code range</translation>
    </message>
    <message>
        <source>Видалити товари в діапазоні</source>
        <extracomment>grtxt::kDelRangeHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Delete the goods in a range</translation>
    </message>
    <message>
        <source>Видалити всю базу товарів</source>
        <extracomment>grtxt::kDelAllHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Delete the whole goods base</translation>
    </message>
    <message>
        <source>Видалення штрих-коду</source>
        <extracomment>grtxt::kBarcodeFieldHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Barcode to delete</translation>
    </message>
    <message>
        <source>     Підготовка даних</source>
        <extracomment>grtxt::kPrepareGroup (src/app/goods_register_texts.h)</extracomment>
        <translation>     Data preparation</translation>
    </message>
    <message>
        <source> Підготовка файлу з бінарними даними; передача бінарного файлу в ЕККА</source>
        <extracomment>grtxt::kPrepareGroupHint (src/app/goods_register_texts.h)</extracomment>
        <translation> Prepare a file of binary data; send a binary file to the ECR</translation>
    </message>
    <message>
        <source>Створити бінарний файл</source>
        <extracomment>grtxt::kMakeBin (src/app/goods_register_texts.h)</extracomment>
        <translation>Create binary file</translation>
    </message>
    <message>
        <source>Підготувати файл з даними про товари  для передачі в ЕККА.(Бінарний файл в форматі даних ЕККА)</source>
        <extracomment>grtxt::kMakeBinHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Prepare a file of goods data to send to the ECR (a binary file in the ECR data format)</translation>
    </message>
    <message>
        <source>Відправити файл в ЕККА </source>
        <extracomment>grtxt::kSendFile (src/app/goods_register_texts.h)</extracomment>
        <translation>Send file to the ECR </translation>
    </message>
    <message>
        <source>Відправити підготовлені дані про товари в ЕККА</source>
        <extracomment>grtxt::kSendFileHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Send prepared goods data to the ECR</translation>
    </message>
    <message>
        <source>Отримати дані із ЕККА </source>
        <extracomment>grtxt::kReadToFile (src/app/goods_register_texts.h)</extracomment>
        <translation>Get data from the ECR </translation>
    </message>
    <message>
        <source>Отримати дані про товари із ЕККА (PLU*.bin)</source>
        <extracomment>grtxt::kReadToFileHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Get goods data from the ECR (PLU*.bin)</translation>
    </message>
    <message>
        <source>Бінарні дані</source>
        <extracomment>grtxt::kBinData (src/app/goods_register_texts.h)</extracomment>
        <translation>Binary data</translation>
    </message>
    <message>
        <source>     База в ЕККА</source>
        <extracomment>grtxt::kBaseGroup (src/app/goods_register_texts.h)</extracomment>
        <translation>     Base in the ECR</translation>
    </message>
    <message>
        <source>Налаштування бази</source>
        <extracomment>grtxt::kBaseGroupHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Base settings</translation>
    </message>
    <message>
        <source>Параметри</source>
        <extracomment>grtxt::kParams (src/app/goods_register_texts.h)</extracomment>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>товарів </source>
        <extracomment>grtxt::kGoodsWord (src/app/goods_register_texts.h)</extracomment>
        <translation>goods </translation>
    </message>
    <message>
        <source>Назва товару - 48 символів</source>
        <extracomment>grtxt::kName48 (src/app/goods_register_texts.h)</extracomment>
        <translation>Goods name - 48 characters</translation>
    </message>
    <message>
        <source>Діапазон товарів, які не продаються з клавіатури</source>
        <extracomment>grtxt::kNotFromKeyboard (src/app/goods_register_texts.h)</extracomment>
        <translation>Range of goods not sold from the keyboard</translation>
    </message>
    <message>
        <source>Блокування обліку кількості  </source>
        <extracomment>grtxt::kRecountBlocked (src/app/goods_register_texts.h)</extracomment>
        <translation>Quantity accounting blocked  </translation>
    </message>
    <message>
        <source>Всього товарів в базі ЕККА</source>
        <extracomment>grtxt::kNumGdsHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Goods in the ECR base</translation>
    </message>
    <message>
        <source>Допустимий максимум товарів в базі  ЕККА</source>
        <extracomment>grtxt::kMaxNumGdsHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Most goods the ECR base can hold</translation>
    </message>
    <message>
        <source>Якщо відмічено - облік заборонений</source>
        <extracomment>grtxt::kRecountHint (src/app/goods_register_texts.h)</extracomment>
        <translation>When ticked, accounting is disabled</translation>
    </message>
    <message>
        <source>Виберіть файл </source>
        <extracomment>grtxt::kChooseFile (src/app/goods_register_texts.h)</extracomment>
        <translation>Choose a file </translation>
    </message>
    <message>
        <source>Скасувати</source>
        <extracomment>grtxt::kCancel (src/app/goods_register_texts.h)</extracomment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Зупинити передачу після пакета, що вже в дорозі</source>
        <extracomment>grtxt::kCancelHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Stop the transfer after the packet on its way</translation>
    </message>
    <message>
        <source>Продовжити</source>
        <extracomment>grtxt::kContinue (src/app/goods_register_texts.h)</extracomment>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Передати решту з першого пакета без відповіді</source>
        <extracomment>grtxt::kContinueHint (src/app/goods_register_texts.h)</extracomment>
        <translation>Send the rest from the first packet not answered</translation>
    </message>
    <message>
        <source>Додати</source>
        <extracomment>OpsText::kAdd (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Add</translation>
    </message>
    <message>
        <source>Оновити</source>
        <extracomment>OpsText::kUpdate (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Update</translation>
    </message>
    <message>
        <source>Кількість товарів</source>
        <extracomment>OpsText::kGoodsCount (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Number of goods</translation>
    </message>
    <message>
        <source>Коди -діапазон</source>
        <extracomment>OpsText::kCodeRange (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Codes - range</translation>
    </message>
    <message>
        <source>Зміна кількості товарів в ЕККА</source>
        <extracomment>OpsText::kQtyChangeInEcr (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Change of goods quantities in the ECR</translation>
    </message>
    <message>
        <source>Надіслати активні дані про товари в ЕККА</source>
        <extracomment>OpsText::kSendActive (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Send the active goods data to the ECR</translation>
    </message>
    <message>
        <source>Код</source>
        <extracomment>OpsText::kCode (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Code</translation>
    </message>
    <message>
        <source>видалено</source>
        <extracomment>OpsText::kDeleted (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>deleted</translation>
    </message>
    <message>
        <source>Всі товари будуть видалені! </source>
        <extracomment>OpsText::kAllWillBeDeleted (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>All goods will be deleted! </translation>
    </message>
    <message>
        <source>всі дані</source>
        <extracomment>OpsText::kAllData (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>all data</translation>
    </message>
    <message>
        <source>залишилось</source>
        <extracomment>OpsText::kLeft (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>left</translation>
    </message>
    <message>
        <source>Отримано</source>
        <extracomment>OpsText::kReceived (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Received</translation>
    </message>
    <message>
        <source>Немає що продовжувати</source>
        <extracomment>OpsText::kNothingToContinue (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Nothing to continue</translation>
    </message>
    <message>
        <source>Пакет без відповіді</source>
        <extracomment>OpsText::kUnsure (src/goods/goods_ops_texts.cpp)</extracomment>
        <translation>Packet not answered</translation>
    </message>
    <message>
        <source>позиція</source>
        <extracomment>GoodsText::kFilterPosition (src/goods/goods_texts.cpp)</extracomment>
        <translation>position</translation>
    </message>
    <message>
        <source>очікується and, or, оператор порівняння або кінець виразу</source>
        <extracomment>GoodsText::kFilterExpectEnd (src/goods/goods_texts.cpp)</extracomment>
        <translation>and, or, a comparison or the end of the expression expected</translation>
    </message>
    <message>
        <source>вираз не є умовою: очікується порівняння, наприклад Code &gt; 10</source>
        <extracomment>GoodsText::kFilterNotCondition (src/goods/goods_texts.cpp)</extracomment>
        <translation>the expression is no condition: a comparison expected, such as Code &gt; 10</translation>
    </message>
    <message>
        <source>вираз вкладений занадто глибоко</source>
        <extracomment>GoodsText::kFilterTooDeep (src/goods/goods_texts.cpp)</extracomment>
        <translation>the expression is nested too deeply</translation>
    </message>
    <message>
        <source>біля or очікуються умови з обох боків</source>
        <extracomment>GoodsText::kFilterOrNeedsConditions (src/goods/goods_texts.cpp)</extracomment>
        <translation>conditions expected on both sides of or</translation>
    </message>
    <message>
        <source>біля and очікуються умови з обох боків</source>
        <extracomment>GoodsText::kFilterAndNeedsConditions (src/goods/goods_texts.cpp)</extracomment>
        <translation>conditions expected on both sides of and</translation>
    </message>
    <message>
        <source>після not очікується умова</source>
        <extracomment>GoodsText::kFilterNotNeedsCondition (src/goods/goods_texts.cpp)</extracomment>
        <translation>a condition expected after not</translation>
    </message>
    <message>
        <source>сторони порівняння різного типу: очікується число з числом, текст з текстом</source>
        <extracomment>GoodsText::kFilterTypesDiffer (src/goods/goods_texts.cpp)</extracomment>
        <translation>the sides of the comparison differ in type: a number with a number, a text with a text expected</translation>
    </message>
    <message>
        <source>біля арифметичного знака очікуються числа</source>
        <extracomment>GoodsText::kFilterArithmeticNumbers (src/goods/goods_texts.cpp)</extracomment>
        <translation>numbers expected around an arithmetic operator</translation>
    </message>
    <message>
        <source>після знака очікується число</source>
        <extracomment>GoodsText::kFilterSignNumber (src/goods/goods_texts.cpp)</extracomment>
        <translation>a number expected after the sign</translation>
    </message>
    <message>
        <source>очікується закриваюча дужка )</source>
        <extracomment>GoodsText::kFilterExpectParen (src/goods/goods_texts.cpp)</extracomment>
        <translation>a closing parenthesis ) expected</translation>
    </message>
    <message>
        <source>невідома назва поля</source>
        <extracomment>GoodsText::kFilterUnknownField (src/goods/goods_texts.cpp)</extracomment>
        <translation>unknown field name</translation>
    </message>
    <message>
        <source>вираз закінчується передчасно: очікується поле, число, текст або дужка</source>
        <extracomment>GoodsText::kFilterEndsEarly (src/goods/goods_texts.cpp)</extracomment>
        <translation>the expression ends too early: a field, a number, a text or a parenthesis expected</translation>
    </message>
    <message>
        <source>очікується поле, число, текст або дужка</source>
        <extracomment>GoodsText::kFilterExpectOperand (src/goods/goods_texts.cpp)</extracomment>
        <translation>a field, a number, a text or a parenthesis expected</translation>
    </message>
    <message>
        <source>текст не закритий лапкою</source>
        <extracomment>GoodsText::kFilterQuoteNotClosed (src/goods/goods_texts.cpp)</extracomment>
        <translation>the text has no closing quote</translation>
    </message>
    <message>
        <source>вираз занадто довгий</source>
        <extracomment>GoodsText::kFilterTooLong (src/goods/goods_texts.cpp)</extracomment>
        <translation>the expression is too long</translation>
    </message>
    <message>
        <source>вираз занадто складний</source>
        <extracomment>GoodsText::kFilterTooComplex (src/goods/goods_texts.cpp)</extracomment>
        <translation>the expression is too complex</translation>
    </message>
    <message>
        <source>неправильний вираз</source>
        <extracomment>GoodsText::kFilterInvalid (src/goods/goods_texts.cpp)</extracomment>
        <translation>invalid expression</translation>
    </message>
    <message>
        <source>Файл має незавершену транзакцію і зайнятий</source>
        <extracomment>GoodsText::kFileInTransaction (src/goods/goods_texts.cpp)</extracomment>
        <translation>The file has an unfinished transaction and is in use</translation>
    </message>
    <message>
        <source>Не вдається записати копію</source>
        <extracomment>GoodsText::kCannotWriteCopy (src/goods/goods_texts.cpp)</extracomment>
        <translation>Cannot write the copy</translation>
    </message>
    <message>
        <source>Це власний файл таблиці</source>
        <extracomment>GoodsText::kOwnFile (src/goods/goods_texts.cpp)</extracomment>
        <translation>This is the table&apos;s own file</translation>
    </message>
    <message>
        <source>Помилка читання таблиці</source>
        <extracomment>GoodsText::kTableReadFailed (src/goods/goods_texts.cpp)</extracomment>
        <translation>Error reading the table</translation>
    </message>
    <message>
        <source>Неправильний тип значення поля</source>
        <extracomment>GoodsText::kWrongValueType (src/goods/goods_texts.cpp)</extracomment>
        <translation>Wrong value type for the field</translation>
    </message>
    <message>
        <source>Зміни скасовано після невдалого запису</source>
        <extracomment>GoodsText::kChangesUndone (src/goods/goods_texts.cpp)</extracomment>
        <translation>The changes were undone after a failed write</translation>
    </message>
    <message>
        <source>Помилка бази даних товарів</source>
        <extracomment>GoodsText::kDbFailure (src/goods/goods_texts.cpp)</extracomment>
        <translation>Goods database error</translation>
    </message>
    <message>
        <source>Не вдається записати</source>
        <extracomment>GoodsText::kCannotWrite (src/goods/goods_texts.cpp)</extracomment>
        <translation>Cannot write</translation>
    </message>
    <message>
        <source>Перший рядок не називає жодного поля товарів</source>
        <extracomment>GoodsText::kNoGoodsField (src/goods/goods_texts.cpp)</extracomment>
        <translation>The first row names no goods field</translation>
    </message>
    <message>
        <source>Не вдається запустити читач файлів .xls</source>
        <extracomment>GoodsText::kCannotStartXlsReader (src/goods/goods_texts.cpp)</extracomment>
        <translation>Cannot start the .xls reader</translation>
    </message>
    <message>
        <source>Книгу не вдається прочитати (пошкоджена або не є файлом .xls)</source>
        <extracomment>GoodsText::kWorkbookUnreadable (src/goods/goods_texts.cpp)</extracomment>
        <translation>The workbook cannot be read (damaged or not an .xls file)</translation>
    </message>
    <message>
        <source>Не вдається створити книгу</source>
        <extracomment>GoodsText::kCannotStartWorkbook (src/goods/goods_texts.cpp)</extracomment>
        <translation>Cannot create the workbook</translation>
    </message>
    <message>
        <source>Книга пошкоджена</source>
        <extracomment>GoodsText::kWorkbookDamaged (src/goods/goods_texts.cpp)</extracomment>
        <translation>The workbook is damaged</translation>
    </message>
    <message>
        <source>Немає аркуша</source>
        <extracomment>GoodsText::kNoSheet (src/goods/goods_texts.cpp)</extracomment>
        <translation>No sheet</translation>
    </message>
    <message>
        <source>Немає тимчасового файлу для книги</source>
        <extracomment>GoodsText::kNoTempFile (src/goods/goods_texts.cpp)</extracomment>
        <translation>No temporary file for the workbook</translation>
    </message>
    <message>
        <source>Не вдається прочитати частину книги</source>
        <extracomment>GoodsText::kCannotReadPart (src/goods/goods_texts.cpp)</extracomment>
        <translation>Cannot read a part of the workbook</translation>
    </message>
    <message>
        <source>Не вдається записати клітинку книги</source>
        <extracomment>GoodsText::kCellNotWritten (src/goods/goods_texts.cpp)</extracomment>
        <translation>Cannot write a cell of the workbook</translation>
    </message>
</context>
</TS>
