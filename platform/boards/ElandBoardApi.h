#ifndef WX_ELAND_BOARD_API_H
#define WX_ELAND_BOARD_API_H
/* The C interface the program expects of the ELAND board library (a shared
 * library whose path is a machine setting). The program resolves these four
 * names; it calls ELANDInit once per sending, then ELANDWysylanieKursow once per
 * board row. ELANDStart and ELANDStop must exist but are not called. Results are
 * not used. Texts are NUL-terminated; codes and rates are plain ASCII. */

#ifdef __cplusplus
extern "C" {
#endif

/* One board row. Rates are fixed-point texts with six decimals and "." ("4.312500"),
 * per `units` units of the currency. */
typedef struct ElandRateRow {
    const char *currency;
    int boardPosition;
    int units;
    const char *buy;
    const char *sell;
    int decimals;
} ElandRateRow;

/* port: at most 255 bytes; arguments two and three are whole numbers, four to six 0 or 1. */
typedef int (*ElandInitFunction)(const char *port, int argument2, int argument3, int argument4, int argument5,
                                 int argument6);
typedef int (*ElandStartFunction)(void);
typedef int (*ElandStopFunction)(void);
typedef int (*ElandSendRatesFunction)(const ElandRateRow *row);

#define ELAND_INIT_NAME "ELANDInit"
#define ELAND_START_NAME "ELANDStart"
#define ELAND_STOP_NAME "ELANDStop"
#define ELAND_SEND_RATES_NAME "ELANDWysylanieKursow"

#ifdef __cplusplus
}
#endif

#endif
