/* sampleform.cpp: the data-entry sample: a nine-field address form filled in
 * through the form driver, then a summary of what was entered. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "winlib/entry.h"
#include "winshow.h"

namespace {
// Builds a form in its own window, lets the user fill it in and prints the result in the same
// window. Each field call ties a slot of the form to a place in the window and to file-level
// variables, which wn_frmget fills and the summary then reads. Window and form must both exist
// before the first field is set up, and both are closed at the end. The nine fields use slots 0 to
// 8, within the 11 asked for.
constexpr int form_slots = 11;
constexpr int field_atrib = 0x1F;
constexpr int fill_char = '_';

// Field texts, each one longer than its field.
char date_text[9], time_text[9], name_text[31], addr_text[31], city_text[16], state_text[3],
    zip_text[6], phone_text[15], age_text[3];
// Static, so they start at zero; sample_form empties the texts but does not reset these numbers.
int16_t month, day, year, hours, minutes, seconds, area, exchange, line_number, age;

// A new field's text belongs in this list too, or it is not emptied before the form is set up.
char *const all_texts[] = {date_text,  time_text, name_text,  addr_text, city_text,
                           state_text, zip_text,  phone_text, age_text};
} // namespace

int sample_form(void) {
    WINDOW *w = wn_open(0, scene_row(10), scene_col(10), 42, 9, 0x1E, 0x1F);
    if (w == nullptr) {
        printf("wn_open failed!!\n");
        exit(1);
    }
    wn_title(w, " Sample Data Entry Form ");

    WFORM form = wn_frmopn(form_slots);
    if (form == nullptr) {
        printf("wn_frmopn failed!!\n");
        exit(1);
    }
    for (char *text : all_texts)
        text[0] = '\0';

    wn_gdate(1, form, 0, w, 1, 1, "Date: ", field_atrib, fill_char, &month, &day, &year, date_text,
             "", "Invalid date, press any key to continue...");
    wn_gtime(1, form, 1, w, 1, 23, "Time: ", field_atrib, fill_char, &hours, &minutes, &seconds,
             time_text, "", "Invalid time, press any key to continue...");
    wn_gtext(1, form, 2, w, 3, 1, "Name: ", field_atrib, fill_char, 30, name_text, "", "");
    wn_gtext(1, form, 3, w, 4, 1, "Addr: ", field_atrib, fill_char, 30, addr_text, "", "");
    // Row 5 holds three fields: City takes columns 1 to 21 (a 6-character prompt and 15 for the
    // text), ST 23 to 28 and Zip 31 to 40, inside the 42 columns.
    wn_gtext(1, form, 4, w, 5, 1, "City: ", field_atrib, fill_char, 15, city_text, "", "");
    wn_gutext(1, form, 5, w, 5, 23, "ST: ", field_atrib, fill_char, 2, state_text, "", "");
    wn_gtext(1, form, 6, w, 5, 31, "Zip: ", field_atrib, fill_char, 5, zip_text, "", "");
    wn_gphone(1, form, 7, w, 7, 1, "Tele: ", field_atrib, fill_char, &area, &exchange, &line_number,
              phone_text, "", "");
    // Two digits fill age_text with its terminator, and the limits 1 and 99 must agree with the
    // message.
    wn_gint(1, form, 8, w, 7, 23, "Age : ", field_atrib, fill_char, &age, 2, 1, 99, age_text, "",
            "Age must be between 1 and 99, press any key to continue...");

    // Accepted or abandoned, the summary shows what the fields hold now.
    wn_frmget(form);

    wn_clr(w);
    wn_printf(w, "Data entered was:\n");
    // %02d pads but does not cut: 5 prints as 05, while a four-digit year prints in full.
    wn_printf(w, "Date: %02d/%02d/%02d  ", month, day, year);
    wn_printf(w, "Time: %02d:%02d:%02d\n", hours, minutes, seconds);
    wn_printf(w, "Name: %s\n", name_text);
    wn_printf(w, "Adr:  %s\n", addr_text);
    wn_printf(w, "City: %s ST: %s Zip: %s\n", city_text, state_text, zip_text);
    wn_printf(w, "Tele: (%03d) %03d-%04d\n", area, exchange, line_number);
    wn_printf(w, "Age:  %2d\n", age);
    // This is the ninth and last row of the window; a newline after it would go past the bottom.
    wn_printf(w, "\nPress any key to continue..");

    wns_getkey();
    // The form goes first, as its fields were set up on this window.
    wn_frmcls(form);
    wn_close(w);
    return 0;
}
