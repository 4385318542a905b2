#pragma once
// Resource ids of the Preview Details window; its Close button is IDCANCEL.

#define IDD_PREVIEWDETAILS 350
#define IDC_DETAILS_ITEMS 351
#define IDC_DETAILS_FOLDERS 352
#define IDC_DETAILS_ENTRIES 353
#define IDC_DETAILS_STATUS 354
#define IDC_DETAILS_PROGRESS 355
#define IDC_DETAILS_STOP 356
#define IDC_DETAILS_CHECKACCESS 357
#define IDC_DETAILS_EXPORT 358
#define IDC_DETAILS_GOTOITEM 359
// Commands without a control: F5 and the entries' context menu.
#define IDC_DETAILS_COLLECT 360
#define IDC_DETAILS_SHOWINFOLDER 361
#define IDR_DETAILSKEYS 362
#define IDR_DETAILSPOPUP 363
