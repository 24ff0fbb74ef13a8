// help_state.cpp: the help state and its buffers: the page lines, the read buffer
// and the index key table, taken from the near heap and kept for the whole program.
#include "help/help_state.h"

#include "winlib/pc.h"

int16_t wn_hlerror = 0;

namespace help {

State state;

namespace {

void free_line_array() {
    pc_free(state.lines);
    state.lines = nullptr;
}

} // namespace

void reset_layer() {
    if (state.lines)
        for (int i = 0; i < page_capacity(); ++i)
            pc_free(state.lines[i]);
    free_line_array();
    pc_free(state.readbuf);
    for (char *&key : state.keys)
        pc_free(key);
    if (state.text) std::fclose(state.text);
    state = State{};
    wn_hlerror = 0;
}

int alloc_buffers(int row, int col, int width, int height, int atrib, int batrib) {
    // The buffers are sized from the geometry: refuse sizes no window can have.
    if (width < 1 || height < 1 || width > INT16_MAX - 2 || height > INT16_MAX - 1) return 0;
    state.row = static_cast<int16_t>(row);
    state.col = static_cast<int16_t>(col);
    state.width = static_cast<int16_t>(width);
    state.height = static_cast<int16_t>(height);
    state.atrib = static_cast<int16_t>(atrib);
    state.batrib = static_cast<int16_t>(batrib);
    state.readlen = static_cast<int16_t>(width + 2);

    state.lines = static_cast<char **>(pc_calloc(page_capacity(), sizeof(char *)));
    if (!state.lines) {
        wn_hlerror = HLERR_LINE_ARRAY;
        return 0;
    }
    state.readbuf = static_cast<char *>(pc_calloc(state.readlen, 1));
    if (!state.readbuf) {
        wn_hlerror = HLERR_READ_BUF;
        free_line_array(); // the ready state stays 0, so a later call starts again
        return 0;
    }
    return 1;
}

int alloc_tables() {
    if (state.ready == kTablesReady) return 1;
    if (state.ready != kNotSetUp || !state.readbuf || !state.lines) return 0;
    for (int i = 0; i < HELP_MAX_TOPICS; ++i) {
        state.keys[i] = static_cast<char *>(pc_calloc(HELP_KEY_SIZE, 1));
        if (!state.keys[i]) {
            wn_hlerror = HLERR_KEY_BUF;
            return 0;
        }
    }
    for (int i = 0; i < page_capacity(); ++i) {
        state.lines[i] = static_cast<char *>(pc_calloc(state.readlen, 1));
        if (!state.lines[i]) {
            wn_hlerror = HLERR_LINE_BUF;
            return 0;
        }
    }
    state.ready = kTablesReady;
    return 1;
}

} // namespace help
