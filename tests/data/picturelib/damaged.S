# A picture library whose table does not fit its data: for the reader's bounds checks.
# 101: a good name and a bitmap that is cut short (header only, pixels missing);
# 102: a name and a bitmap that start beyond the data; 103: sizes that wrap round 2^32.
    .section .note.GNU-stack,"",@progbits
    .section .rodata
    .p2align 4
    .globl klv_data
    .type klv_data, @object
klv_data:
    .ascii "OK-1"
    .long 40, 320, 270
    .short 1, 24
    .long 0, 0, 0, 0, 0, 0
    .long 0x11223344, 0x55667788
    .size klv_data, . - klv_data
    .p2align 2
    .globl klv_table
    .type klv_table, @object
klv_table:
    .long 101, 0, 4, 4, 48
    .long 102, 1000, 4, 60, 100000
    .long 103, 2, 0xFFFFFFF0, 8, 0xFFFFFFFC
    .long 104
    .size klv_table, . - klv_table
